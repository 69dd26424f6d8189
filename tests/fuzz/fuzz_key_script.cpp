// The replay's key script parser, fed any bytes: it accepts or refuses, and
// what it accepts is well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/keyboard/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptedKey> keys;
  std::string error;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  if (!parse_key_script(script, keys, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // One item per comma-separated part, in frame order.
  std::size_t items = script.empty() ? 0 : 1;
  for (char c : script) items += c == ',';
  if (keys.size() != items) std::abort();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].frame < keys[i - 1].frame) std::abort();
  }
  for (const ScriptedKey& key : keys) {
    if (key.frame < 0) std::abort();
  }
  return 0;
}
