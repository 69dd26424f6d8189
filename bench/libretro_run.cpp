// What a frontend pays the core a frame: retro_run shown (the picture handed
// over), unseen (run-ahead's frames ahead), with debug's border, and the
// state saved and loaded each frame by rewind and run-ahead. The core is
// loaded with dlopen and driven through the libretro API, as RetroArch
// drives it. Run: build/bench/libretro_run_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/libretro/core_frontend.h"

namespace {

// A steered game that lasts: its state at frame 10 is played from again
// whenever 200 frames have gone by, the reload untimed.
std::string steered_game(const std::string& words) {
  return "plasmaworm game\nwords: " + words + "\nkeys: 0:52,60:56,120:54\n";
}
constexpr int FramesFromState = 200;

void run_frames(benchmark::State& state, bool shown, const std::string& words) {
  CoreFrontend core;
  core.keep_pictures = false;  // the frontend's own copy is not the core's cost
  if (!core.load_kept_game(steered_game(words))) state.SkipWithError("the core did not start");
  for (int i = 0; i < 10; ++i) core.run();
  const std::vector<std::uint8_t> start = core.save();
  int frames = 0;
  for (auto _ : state) {
    core.run(shown);
    if (++frames == FramesFromState) {
      state.PauseTiming();
      core.restore(start);
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RetroRunShown(benchmark::State& state) { run_frames(state, true, "nomonster"); }
void BM_RetroRunUnseen(benchmark::State& state) { run_frames(state, false, "nomonster"); }
void BM_RetroRunShownWithDebugBorder(benchmark::State& state) {
  run_frames(state, true, "debug nomonster");
}

// A state saved and loaded again, as every frame of run-ahead does.
void BM_SaveAndLoadState(benchmark::State& state) {
  CoreFrontend core;
  if (!core.load_kept_game(steered_game("nomonster")))
    state.SkipWithError("the core did not start");
  for (int i = 0; i < 10; ++i) core.run();
  std::vector<std::uint8_t> saved(core.serialize_size());
  for (auto _ : state) {
    core.serialize(saved.data(), saved.size());
    core.unserialize(saved.data(), saved.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(saved.size()));
}

}  // namespace

BENCHMARK(BM_RetroRunShown);
BENCHMARK(BM_RetroRunUnseen);
BENCHMARK(BM_RetroRunShownWithDebugBorder);
BENCHMARK(BM_SaveAndLoadState);
BENCHMARK_MAIN();
