// Silence, which is what paces the core: a frontend whose display refreshes
// at another rate than the game's 70.086 Hz holds the core to the rate of the
// sound it is sent, and runs one that sends none as fast as it can.
#include <cstdint>

#include "platform/hosts/libretro/libretro_host.h"
#include "platform/pc/retrace_schedule.h"

namespace {

// The samples due by the end of frame n, at exactly SampleRate over the
// retrace period of 14,368,000,000 / 1007 ns; exact in 64 bits for 2.6 x
// 10^10 frames, eleven years of play.
std::uint64_t samples_by_frame(std::uint64_t n) {
  return n * SampleRate * (RetracePeriodNsTimes1007 / 1'000'000) / 1'007'000;
}

constexpr unsigned MostSamplesAFrame = SampleRate / 70 + 1;

}  // namespace

void send_silence(const LibretroHost& host) {
  static const std::int16_t silence[2 * MostSamplesAFrame] = {};
  if (!frontend().audio_batch) return;
  // Each retro_run is a frame, whether or not the game is still playing it.
  const std::uint64_t frame = host.sound_frames;
  frontend().audio_batch(silence, samples_by_frame(frame + 1) - samples_by_frame(frame));
}
