// A game kept for the replay tool: its key script in FILE and its words, one
// a line, in FILE.args, both put in place together once the game has ended:
//   plasmaworm-replay --keys @FILE --gif game.gif -- $(cat FILE.args)
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/player/key_script.h"

// Whether both files can be written there, asked before the game so that a
// bad path fails at once; false, with the reason, when one cannot.
bool can_keep_game(const std::string& path, std::string& error);

// Writes the script, in frame order, and the words; a word holding a line
// end, which no keyword does, is left out rather than read back as two.
// False, with the reason, when either file cannot be written.
bool keep_game(const std::string& path, std::span<const ScriptedKey> keys,
               const std::vector<std::string>& words, std::string& error);
