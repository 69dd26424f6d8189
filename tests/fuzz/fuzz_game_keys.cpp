// Whole games driven by any key codes at any frames, floods of thousands of
// keys in one frame included: each pair of input bytes is a frame step and a
// code; an odd last byte picks "nomonster" or "debug". The worm's rules are
// checked around every frame.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/worm_rules.h"

namespace {

// Enough for any trail to fill the field many times over, few enough to keep
// each run short.
constexpr std::uint64_t FrameLimit = 3000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptedKey> keys;
  std::int32_t frame = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    frame += data[i] % 16;  // many keys often land on one frame
    keys.push_back({frame, data[i + 1]});
  }
  const bool nomonster = size % 2 == 1 && data[size - 1] % 2 == 1;
  std::vector<std::string> words;
  if (size % 2 == 1) words = {nomonster ? "nomonster" : "debug"};
  worm_rules::play_checked_game(keys, words, nomonster, FrameLimit);
  return 0;
}
