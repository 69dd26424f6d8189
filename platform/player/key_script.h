// A scripted keyboard, for the replay and the page: "FRAME:CODE,FRAME:CODE,..." in decimal,
// or runs of keys in the compact form (compact_keys.h) among the items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ScriptedKey {
  std::int32_t frame;  // queued at the start of the iteration with this frame counter
  std::uint8_t code;
};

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

// The keys to type as the iteration with this frame counter starts: those of
// keys from next on whose frame has come. next moves past them, so each is
// typed once.
std::span<const ScriptedKey> due_keys(const std::vector<ScriptedKey>& keys, std::size_t& next,
                                      std::int64_t frame);
