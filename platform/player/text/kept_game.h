// A kept game, as text: everything that decides a game is its two keywords
// and the keys typed at their frames, so that is all it holds.
//   plasmaworm game
//   words: nomonster
//   keys: 0:52,40:56,~ADQoOA
// The first line is exactly that. "words:" lists the keywords in force in
// lower case, in the order debug nomonster, each once, one space apart, after
// one space (none when there is no word). "keys:" holds a key script; more
// than one keys: line reads as one script in the order written. Lines end in
// LF or CR LF; a line starting with # is a comment. A game has one words:
// line and at least one keys: line; anything else is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game_options.h"
#include "platform/player/text/key_script.h"

struct KeptGame {
  GameOptions keywords;
  std::vector<ScriptedKey> keys;  // in frame order
};

// Reads the text of a kept game. On malformed text returns false and says why
// in error, in one line that starts with name and the line number, as in
// "best.pwgame:3: ...".
bool parse_kept_game(std::string_view text, std::string_view name, KeptGame& game,
                     std::string& error);

// The text of the game: the keywords in their order, and the keys as one
// compact item unless the plain items are shorter; LF line ends.
std::string format_kept_game(const KeptGame& game);

// The game's arguments that put these keywords in force, in their order.
std::vector<std::string> keyword_arguments(const GameOptions& keywords);
