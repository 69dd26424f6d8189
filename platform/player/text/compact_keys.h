// The compact form of a key script, for links, kept games and long games:
// one item "~" and then base64url (A-Z a-z 0-9 - _, no padding) of, key
// after key, the frames since the previous key (since frame 0 for the
// first) as an unsigned LEB128 number, low seven bits first, and then the
// code's byte. A steering key a second or so after the last takes two
// bytes, under three characters.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/player/text/key_script.h"

inline constexpr char CompactMark = '~';

// Appends the keys of one compact item's data, the text after the mark.
// Returns null, or on malformed data why it is malformed.
const char* read_compact_keys(std::string_view data, std::vector<ScriptedKey>& keys);

// The keys, in frame order, as one compact item, mark included.
std::string format_compact_keys(std::span<const ScriptedKey> keys);
