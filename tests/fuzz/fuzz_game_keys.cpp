// Whole games driven by any key codes at any frames, floods in one frame
// included: each pair of input bytes is a frame step and a code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/game_checks.h"
#include "tools/replay/replay.h"

namespace {

// Enough for any trail to fill the field many times over, few enough to keep
// each run short.
constexpr std::uint64_t FrameLimit = 3000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReplayOptions options;
  options.max_frames = FrameLimit;
  std::int32_t frame = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    frame += data[i] % 16;  // many keys often land on one frame
    options.keys.push_back({frame, data[i + 1]});
  }
  if (size % 2 == 1) options.words = {data[size - 1] % 2 ? "nomonster" : "debug"};

  const ReplayResult result = play_replay(options, check_every_frame);
  check_game_end(result);
  const WormState& worm = result.final_frame->worm;
  if (static_cast<std::uint64_t>(worm.frame_counter) > FrameLimit) std::abort();
  // An Esc ends the game once it is read: keys are read one a frame, so by
  // the frame it was queued plus the keys queued before it.
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    if (options.keys[i].code == 27 && worm.frame_counter > options.keys[i].frame + static_cast<std::int32_t>(i) + 1) {
      std::abort();
    }
  }
  return 0;
}
