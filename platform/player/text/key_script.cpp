/*
 * Turns key scripts into keys and back. parse_key_script splits the text at commas and gives an
 * item with the compact mark to read_compact_keys and any other to parse_item; both kinds end up
 * in one vector, which is sorted last, so items may come in any frame order.
 */
#include "platform/player/text/key_script.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/player/text/compact_keys.h"
#include "platform/player/text/decimal.h"
#include "platform/player/text/printable.h"

namespace {

struct NamedCode {
  std::string_view name;
  std::uint8_t code;
};

constexpr NamedCode NamedCodes[] = {
    {"esc", 27}, {"enter", 13}, {"tab", 9}, {"backspace", 8}, {"space", 32},
};

bool parse_code(std::string_view text, std::uint8_t& code) {
  std::uint64_t value = 0;
  // A number over 255 falls through to the names, matches none and is refused like any unknown
  // word.
  if (parse_decimal(text, value) && value <= 255) {
    code = static_cast<std::uint8_t>(value);
    return true;
  }
  for (const NamedCode& named : NamedCodes) {
    if (text == named.name) {
      code = named.code;
      return true;
    }
  }
  return false;
}

std::string quoted(std::string_view item) { return "key script item " + printable(item); }

bool parse_item(std::string_view item, ScriptedKey& key, std::string& error) {
  const std::size_t colon = item.find(':');
  if (colon == std::string_view::npos) {
    error = quoted(item) + " is not FRAME:CODE";
    return false;
  }
  const std::string_view frame = item.substr(0, colon);
  const std::string_view code = item.substr(colon + 1);
  std::uint64_t frame_value = 0;
  if (!parse_decimal(frame, frame_value) ||
      frame_value > std::uint64_t{std::numeric_limits<std::int32_t>::max()}) {
    error = quoted(item) + ": FRAME must be a number from 0 to 2147483647";
    return false;
  }
  key.frame = static_cast<std::int32_t>(frame_value);
  if (!parse_code(code, key.code)) {
    error = quoted(item) + ": CODE must be a number from 0 to 255 or a key name";
    return false;
  }
  return true;
}

}  // namespace

// On failure keys still holds the items read before the bad one.
bool parse_key_script(std::string_view script, std::vector<ScriptedKey>& keys, std::string& error) {
  keys.clear();
  if (script.empty()) return true;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = script.find(',', start);
    // For the last item comma is npos, and the huge length that results makes substr stop at the
    // end of the script. After a trailing comma the last item is empty and parse_item refuses it.
    const std::string_view item = script.substr(start, comma - start);
    if (!item.empty() && item[0] == CompactMark) {
      if (const char* why = read_compact_keys(item.substr(1), keys)) {
        error = quoted(item) + " " + why;
        return false;
      }
    } else {
      ScriptedKey key{};
      if (!parse_item(item, key, error)) return false;
      keys.push_back(key);
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.frame < b.frame; });
  return true;
}

std::string format_key_script(std::span<const ScriptedKey> keys) {
  std::string script;
  // Room for the longest values, 11 characters for a negative frame and 3 for a code. to_chars
  // adds no terminating null, so the text is appended up to the pointer it returns.
  char frame[12], code[4];
  for (const ScriptedKey& key : keys) {
    if (!script.empty()) script += ',';
    script.append(frame, std::to_chars(frame, frame + sizeof frame, key.frame).ptr) += ':';
    script.append(code, std::to_chars(code, code + sizeof code, key.code).ptr);
  }
  return script;
}

std::string short_key_script(std::span<const ScriptedKey> keys) {
  std::string plain = format_key_script(keys), compact = format_compact_keys(keys);
  // A tie goes to the compact form: a key 52 at frame 0 is "0:52" or "~ADQ", four characters each,
  // so "~ADQ" is returned.
  return plain.size() < compact.size() ? plain : compact;
}
