// A game kept in a file, for plasmaworm-replay --game FILE: written once the
// game has ended and put in place whole, so that a failed write leaves the
// file that was there before.
#pragma once

#include <string>

#include "platform/player/text/kept_game.h"

// Whether the file can be written there, asked before the game so that a bad
// path fails at once; false, with the reason, when it cannot.
bool can_keep_game(const std::string& path, std::string& error);

// Writes the game; false, with the reason, when the file cannot be written.
bool keep_game(const std::string& path, const KeptGame& game, std::string& error);
