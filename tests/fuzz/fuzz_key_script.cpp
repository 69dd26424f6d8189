// The replay's key script parser, fed any bytes: it accepts or refuses, and
// what it accepts is well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/keyboard/compact_keys.h"
#include "platform/keyboard/key_script.h"

namespace {

bool same_keys(const std::vector<ScriptedKey>& a, const std::vector<ScriptedKey>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].frame != b[i].frame || a[i].code != b[i].code) return false;
  }
  return true;
}

// The keys, written as a script, read back as the same keys.
void check_round_trip(const std::vector<ScriptedKey>& keys) {
  std::vector<ScriptedKey> again;
  std::string error;
  if (!parse_key_script(format_key_script(keys), again, error) || !same_keys(keys, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptedKey> keys;
  std::string error;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  if (!parse_key_script(script, keys, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // One key per comma-separated plain item; a compact item holds a run.
  std::size_t items = script.empty() ? 0 : 1;
  for (char c : script) items += c == ',';
  const bool compact =
      script.starts_with(CompactMark) || script.find(std::string{',', CompactMark}) != std::string_view::npos;
  if (!compact && keys.size() != items) std::abort();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].frame < keys[i - 1].frame) std::abort();
  }
  for (const ScriptedKey& key : keys) {
    if (key.frame < 0) std::abort();
  }
  check_round_trip(keys);
  return 0;
}
