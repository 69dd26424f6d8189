// A key script, for the replay and the page: "FRAME:CODE,FRAME:CODE,..." in decimal,
// or runs of keys in the compact form (compact_keys.h) among the items.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/player/scripted_key.h"

// Parses a script into keys ordered by frame, keys of one frame in the order
// written. A CODE is 0-255 or one of the names esc, enter, tab, backspace and
// space; an item starting with ~ is a run of keys in the compact form. An
// empty script holds no keys. On a malformed script returns false
// and says why in error.
bool parse_key_script(std::string_view script, std::vector<ScriptedKey>& keys, std::string& error);

// The keys, in frame order, as the items FRAME:CODE with a decimal CODE.
std::string format_key_script(std::span<const ScriptedKey> keys);

// The keys, in frame order, as one compact item, or as the plain items where
// those are shorter (a few keys early in a game).
std::string short_key_script(std::span<const ScriptedKey> keys);
