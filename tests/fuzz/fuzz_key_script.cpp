// The replay's key script parser, fed any bytes, beside a second parser
// written here from the script's description: both accept or both refuse,
// and what they accept is the same keys in the same order. Whatever is
// accepted, written out again as a script, reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard/key_script.h"
#include "tests/fuzz/key_script_text.h"

namespace {

// FRAME:CODE items separated by commas; FRAME 0 to 2147483647 and CODE 0 to
// 255 in plain decimal digits, or CODE one of the five key names. Keys sorted
// by frame, those of one frame in the order written.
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
  return 0;
}
