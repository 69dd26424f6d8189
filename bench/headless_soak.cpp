// A soak: autopiloted games one after another on the headless display until
// a million frames have been played (or the number given), each checked as
// it ends. Prints the frames, the games, the time and the peak memory, which
// must not grow with the frames. Run it under the sanitizer build too.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/credit_line.h"
#include "tools/replay/replay.h"

namespace {

long peak_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char* argv[]) {
  const long long target = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
  const bool nomonster = argc > 2 && std::string(argv[2]) == "nomonster";
  const auto start = std::chrono::steady_clock::now();
  long long frames = 0, games = 0;
  long peak_after_first = 0;
  const char turns[] = {'4', '6', '2'};
  while (frames < target) {
    ReplayOptions options;
    options.autopilot = true;
    if (nomonster) options.words = {"nomonster"};
    // A different first turn for each game, so that no two are alike.
    options.keys.push_back(
        {static_cast<std::int32_t>(games % 97), static_cast<std::uint8_t>(turns[games % 3])});
    const ReplayResult result = play_replay(options);
    if (!result.final_state || result.exit_status != 0 || result.output != Credit) {
      std::fprintf(stderr, "game %lld did not end in order\n", games);
      return 1;
    }
    frames += result.final_state->worm.frame_counter;
    if (++games == 1) peak_after_first = peak_kb();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "{\"frames\":%lld,\"games\":%lld,\"seconds\":%.1f,\"peak_kb_after_first_game\":%ld,\"peak_kb\":%ld}\n",
      frames, games, seconds, peak_after_first, peak_kb());
}
