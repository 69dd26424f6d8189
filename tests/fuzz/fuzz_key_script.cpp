// The replay's key script parser, fed any bytes, beside a second parser
// written here from the script's description: both accept or both refuse,
// and what they accept is the same keys in the same order. Whatever is
// accepted, written out again as a script in each form, reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/player/text/compact_keys.h"
#include "platform/player/text/key_script.h"
#include "tests/fuzz/key_script_text.h"

namespace {

// FRAME:CODE items separated by commas; FRAME 0 to 2147483647 and CODE 0 to
// 255 in plain decimal digits, or CODE one of the five key names; or ~ and a
// run of keys in the compact form. Keys sorted by frame, those of one frame in
// the order written.
std::optional<long long> decimal(std::string_view text, long long limit) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

// A compact item's data: base64url decoded whole, then gaps of seven bits a
// byte, low first, each followed by a code.
bool reference_compact(std::string_view data, std::vector<ScriptedKey>& keys) {
  const std::string_view digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  if (data.size() % 4 == 1) return false;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < data.size(); i += 4) {
    const std::string_view group = data.substr(i, 4);
    unsigned long value = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const std::size_t digit = j < group.size() ? digits.find(group[j]) : 0;
      if (digit == std::string_view::npos) return false;
      value = value << 6 | digit;
    }
    for (std::size_t j = 0; j + 1 < group.size(); ++j)
      bytes.push_back(static_cast<std::uint8_t>(value >> (16 - 8 * j)));
  }
  long long frame = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    long long gap = 0;
    for (int n = 0;; ++n) {
      if (at == bytes.size() || n == 5) return false;
      gap |= static_cast<long long>(bytes[at] & 0x7F) << (7 * n);
      if ((bytes[at++] & 0x80) == 0) break;
    }
    frame += gap;
    if (frame > 2147483647 || at == bytes.size()) return false;
    keys.push_back({static_cast<std::int32_t>(frame), bytes[at++]});
  }
  return true;
}

std::optional<std::vector<ScriptedKey>> reference_parse(std::string_view script) {
  std::vector<ScriptedKey> keys;
  if (script.empty()) return keys;
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = script.find(',', start);
    items.push_back(script.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const std::pair<std::string_view, int> names[] = {
      {"esc", 27}, {"enter", 13}, {"tab", 9}, {"backspace", 8}, {"space", 32}};
  for (const std::string_view item : items) {
    if (item.starts_with('~')) {
      if (!reference_compact(item.substr(1), keys)) return std::nullopt;
      continue;
    }
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto frame = decimal(item.substr(0, colon), 2147483647);
    if (!frame) return std::nullopt;
    const std::string_view code_text = item.substr(colon + 1);
    std::optional<long long> code = decimal(code_text, 255);
    for (const auto& [name, value] : names) {
      if (code_text == name) code = value;
    }
    if (!code) return std::nullopt;
    keys.push_back({static_cast<std::int32_t>(*frame), static_cast<std::uint8_t>(*code)});
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.frame < b.frame; });
  return keys;
}

bool same(const std::vector<ScriptedKey>& a, const std::vector<ScriptedKey>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const ScriptedKey& x, const ScriptedKey& y) {
           return x.frame == y.frame && x.code == y.code;
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptedKey> keys;
  std::string error;
  const bool accepted = parse_key_script(script, keys, error);
  const auto expected = reference_parse(script);
  if (accepted != expected.has_value()) std::abort();
  if (!accepted) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!same(keys, *expected)) std::abort();
  std::vector<ScriptedKey> again;
  if (!parse_key_script(key_script_text(keys), again, error) || !same(again, keys)) std::abort();
  if (!parse_key_script(format_key_script(keys), again, error) || !same(again, keys)) std::abort();
  if (!parse_key_script(format_compact_keys(keys), again, error) || !same(again, keys))
    std::abort();
  const std::string shortest = short_key_script(keys);
  if (!parse_key_script(shortest, again, error) || !same(again, keys)) std::abort();
  if (shortest.size() > format_compact_keys(keys).size()) std::abort();
  return 0;
}
