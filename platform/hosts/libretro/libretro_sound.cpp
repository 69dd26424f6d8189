// Silence, which is what paces the core: a frontend whose display refreshes
// at another rate than the game's 70.086 Hz holds the core to the rate of the
// sound it is sent, and runs one that sends none as fast as it can.
#include <algorithm>
#include <cstdint>

#include "platform/hosts/libretro/libretro_host.h"
#include "platform/pc/retrace_schedule.h"

namespace {

// The samples of frame n, at exactly SampleRate over the retrace period of
// 14,368,000,000 / 1007 ns: the share of 1007 frames is a
// whole 689,664 samples, so the count repeats every 1007 frames and is exact
// for any frame counter, whatever a state loaded says it is.
constexpr std::uint64_t FramesAPeriod = 1007;
std::uint64_t samples_in_frame(std::uint64_t n) {
  const std::uint64_t share = SampleRate * (RetracePeriodNsTimes1007 / 1'000'000);
  const std::uint64_t within = n % FramesAPeriod;
  return (within + 1) * share / 1'007'000 - within * share / 1'007'000;
}

constexpr unsigned MostSamplesAFrame = SampleRate / 70 + 1;

}  // namespace

void send_silence(const LibretroHost& host) {
  static const std::int16_t silence[2 * MostSamplesAFrame] = {};
  if (!frontend().audio_batch) return;
  // Each retro_run is a frame, whether or not the game is still playing it;
  // never more than the silence there is to send.
  const std::uint64_t samples = samples_in_frame(host.sound_frames);
  frontend().audio_batch(silence, std::min<std::uint64_t>(samples, MostSamplesAFrame));
}
