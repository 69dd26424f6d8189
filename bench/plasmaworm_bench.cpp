// How long each part of a frame takes, and the compositor beside the speed of
// memory. Items are pixels for the compositor, frames or entries elsewhere.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/memory_floor.h"
#include "game/frame_loop.h"
#include "game/game.h"
#include "game/wall.h"
#include "palette/base_palette.h"
#include "palette/colours.h"
#include "palette/frame_palette.h"
#include "plasma/composite_frame.h"
#include "plasma/composite_kernels.h"
#include "plasma/interior.h"
#include "platform/hosts/headless/headless.h"
#include "platform/monitor/window_image.h"
#include "platform/pc/border_beam.h"
#include "tools/replay/autopilot.h"

namespace {

const RingTable& ring_table() {
  static const auto table = [] {
    auto t = std::make_unique<RingTable>();
    build_ring_table(*t);
    return t;
  }();
  return *table;
}

// A new game, on the headless display as it is at start-up.
bool start_headless_game(Game& game) {
  headless_reset();
  game = Game{};
  const char* argv[] = {"plasmaworm"};
  return start_game(game, 1, argv);
}

void end_headless_game(Game& game) {
  end_game(game);
  headless_reset();
}

struct Field {
  Screen screen{};
  ShadowBuffer shadow{};
};

enum class FieldKind { Typical, TrailHeavy };

// A field after a few hundred frames: the wall, plasma, and either a worm's
// trail of a few hundred pixels or trail over a third of the field.
std::unique_ptr<Field> make_field(FieldKind kind) {
  auto field = std::make_unique<Field>();
  draw_wall(field->screen, field->shadow);
  composite_frame_scalar(ring_table(), compute_layer_offsets(0, false), 100, field->screen,
                         field->shadow);
  const auto mark = [&](int x, int y) {
    field->screen.pixels[y * ScreenWidth + x] = TrailColour;
    field->shadow.pixels[y * ScreenWidth + x] = TrailColour;
  };
  if (kind == FieldKind::Typical) {
    for (int i = 0; i < 100; ++i) mark(160, 100 - i);
    for (int i = 0; i < 150; ++i) mark(160 - i, 0 + 1);
    for (int i = 0; i < 150; ++i) mark(10, 1 + i);
  } else {
    for (int y = 1; y < ScreenHeight - 1; ++y) {
      for (int x = 1; x < ScreenWidth - 1; ++x) {
        if ((x + y) % 3 == 0) mark(x, y);
      }
    }
  }
  return field;
}

using Kernel = void (*)(const RingTable&, const LayerOffsets&, std::uint8_t, Screen&,
                        ShadowBuffer&);

// After the first pass the band has eaten what trail it can reach at these
// positions; what is left stays trail, pass after pass.
void composite(benchmark::State& state, Kernel kernel, FieldKind kind, bool nomonster) {
  auto field = make_field(kind);
  // Frame 300: the band at 130-133, over the middle of the plasma's sums.
  const LayerOffsets offsets = compute_layer_offsets(300, nomonster);
  const std::uint8_t m0 = nomonster ? 255 : band_for_frame(300).indices[0];
  for (auto _ : state) {
    kernel(ring_table(), offsets, m0, field->screen, field->shadow);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * InteriorPixels);
}

#if defined(__x86_64__)
using Floor = void (*)(const RingTable&, const LayerOffsets&, Screen&, ShadowBuffer&);

bool cpu_lacks(bool needs_avx2, benchmark::State& state) {
  if (!needs_avx2 || cpu_has_avx2()) return false;
  state.SkipWithError("this CPU has no AVX2");
  return true;
}

void memory_floor(benchmark::State& state, Floor floor, bool needs_avx2) {
  if (cpu_lacks(needs_avx2, state)) return;
  auto field = make_field(FieldKind::Typical);
  const LayerOffsets offsets = compute_layer_offsets(300, false);
  for (auto _ : state) {
    floor(ring_table(), offsets, field->screen, field->shadow);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * InteriorPixels);
}

void report_beside_floor(benchmark::State& state, std::chrono::steady_clock::duration in_floor,
                         std::chrono::steady_clock::duration in_kernel) {
  const auto microseconds = [](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
  };
  state.counters["floor_us"] =
      benchmark::Counter(microseconds(in_floor), benchmark::Counter::kAvgIterations);
  state.counters["kernel_us"] =
      benchmark::Counter(microseconds(in_kernel), benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = microseconds(in_kernel) / microseconds(in_floor);
}

// A kernel and the floor of its instruction set in turn, pass after pass, so
// that whatever else the machine does falls on both alike. They share one
// field, as the game's frames do; the floor leaves its trail where it is.
void kernel_beside_floor(benchmark::State& state, Kernel kernel, Floor floor, bool needs_avx2) {
  if (cpu_lacks(needs_avx2, state)) return;
  auto field = make_field(FieldKind::Typical);
  const LayerOffsets offsets = compute_layer_offsets(300, false);
  const std::uint8_t m0 = band_for_frame(300).indices[0];
  using Clock = std::chrono::steady_clock;
  Clock::duration in_floor{}, in_kernel{};
  for (auto _ : state) {
    const auto start = Clock::now();
    floor(ring_table(), offsets, field->screen, field->shadow);
    benchmark::ClobberMemory();
    const auto between = Clock::now();
    kernel(ring_table(), offsets, m0, field->screen, field->shadow);
    benchmark::ClobberMemory();
    in_kernel += Clock::now() - between;
    in_floor += between - start;
  }
  report_beside_floor(state, in_floor, in_kernel);
}

// The same two on the frames of a game as it is played. Each pass plays one
// frame of the autopilot's game on the headless display, then gives the floor
// and the kernel, each first on every other pass, a copy of the field that
// frame left, with the next frame's layers and band. So the table windows move
// as they do in a game and the game's own work runs between frames, where the
// pass above, one field over and over, keeps everything as warm as it can be.
void kernel_beside_floor_in_game(benchmark::State& state, Kernel kernel, Floor floor,
                                 bool needs_avx2) {
  if (cpu_lacks(needs_avx2, state)) return;
  auto field = std::make_unique<Field>();
  Game game;
  if (!start_headless_game(game)) state.SkipWithError("no buffers");
  using Clock = std::chrono::steady_clock;
  Clock::duration in_floor{}, in_kernel{};
  bool floor_first = false;
  for (auto _ : state) {
    if (headless_keys_waiting() == 0) {
      if (const auto key = autopilot_key(game)) headless_queue_key(*key);
    }
    if (!play_frame(game)) {
      // The game has ended: the next one, from the start.
      state.PauseTiming();
      end_headless_game(game);
      if (!start_headless_game(game)) state.SkipWithError("no buffers");
      state.ResumeTiming();
      continue;
    }
    const LayerOffsets offsets = compute_layer_offsets(game.worm.frame_counter, false);
    floor_first = !floor_first;
    for (const bool floor_turn : {floor_first, !floor_first}) {
      field->shadow = *game.shadow;
      const auto start = Clock::now();
      if (floor_turn) {
        floor(*game.table, offsets, field->screen, field->shadow);
      } else {
        kernel(*game.table, offsets, game.band.indices[0], field->screen, field->shadow);
      }
      benchmark::ClobberMemory();
      (floor_turn ? in_floor : in_kernel) += Clock::now() - start;
    }
  }
  end_headless_game(game);
  report_beside_floor(state, in_floor, in_kernel);
}
#endif

void BM_BuildRingTable(benchmark::State& state) {
  auto table = std::make_unique<RingTable>();
  for (auto _ : state) {
    build_ring_table(*table);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * RingTableSize);
}

void BM_ComputeLayerOffsets(benchmark::State& state) {
  std::int32_t frame = 0;
  for (auto _ : state) benchmark::DoNotOptimize(compute_layer_offsets(frame++, false));
  state.SetItemsProcessed(state.iterations());
}

void BM_UpdateFramePalette(benchmark::State& state) {
  headless_reset();
  MonsterBand band = InitialBand;
  std::int32_t frame = 0;
  for (auto _ : state) {
    update_frame_palette(frame, false, band);
    advance_monster_band(band, frame++, false);
  }
  state.SetItemsProcessed(state.iterations());
}

// One whole frame of the game on the headless display: collision test,
// palette, trail, key poll, move, layers, compositor, retrace.
void BM_HeadlessIteration(benchmark::State& state) {
  Game game;
  if (!start_headless_game(game)) state.SkipWithError("no buffers");
  for (auto _ : state) {
    if (game.worm.y == 1) {
      // The worm would meet the wall: a new run from the start pixel.
      state.PauseTiming();
      std::memset(game.shadow->pixels, 0, ScreenSize);
      draw_wall(screen(), *game.shadow);
      game.worm = WormState{};
      state.ResumeTiming();
    }
    play_frame(game);
  }
  state.SetItemsProcessed(state.iterations());
  end_headless_game(game);
}

// What the desktop host does with each frame before handing it to SDL: the
// picture through the DAC, scaled by area into the whole window with border.
void BM_ComposeWindowFrame(benchmark::State& state) {
  auto vga = std::make_unique<VgaState>();
  auto field = make_field(FieldKind::Typical);
  vga->screen = field->screen;
  for (int i = 0; i < 256; ++i)
    load_dac_entry(*vga, static_cast<std::uint8_t>(i), i % 64, 63 - i % 64, i / 4);
  WindowImage frame;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  size_window_image(frame, width, height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  std::vector<std::uint32_t> lines(416, 0xFF000000u);
  for (auto _ : state) {
    compose_window_image(frame, *vga, lines.data(), 416, out.data(), width);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ScreenSize);
}

}  // namespace

BENCHMARK(BM_BuildRingTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeLayerOffsets);
BENCHMARK(BM_UpdateFramePalette);
BENCHMARK_CAPTURE(composite, dispatched_typical, composite_frame, FieldKind::Typical, false);
BENCHMARK_CAPTURE(composite, dispatched_trail_heavy, composite_frame, FieldKind::TrailHeavy, false);
BENCHMARK_CAPTURE(composite, dispatched_nomonster, composite_frame, FieldKind::Typical, true);
BENCHMARK_CAPTURE(composite, scalar_typical, composite_frame_scalar, FieldKind::Typical, false);
BENCHMARK_CAPTURE(composite, scalar_trail_heavy, composite_frame_scalar, FieldKind::TrailHeavy,
                  false);
BENCHMARK_CAPTURE(composite, scalar_nomonster, composite_frame_scalar, FieldKind::Typical, true);
#if defined(__x86_64__)
BENCHMARK_CAPTURE(memory_floor, avx2, memory_floor_avx2, true);
BENCHMARK_CAPTURE(composite, avx2_typical, composite_frame_avx2, FieldKind::Typical, false);
BENCHMARK_CAPTURE(composite, avx2_trail_heavy, composite_frame_avx2, FieldKind::TrailHeavy, false);
BENCHMARK_CAPTURE(kernel_beside_floor, avx2, composite_frame_avx2, memory_floor_avx2, true);
BENCHMARK_CAPTURE(kernel_beside_floor_in_game, avx2, composite_frame_avx2, memory_floor_avx2, true);
BENCHMARK_CAPTURE(memory_floor, sse2, memory_floor_sse2, false);
BENCHMARK_CAPTURE(composite, sse2_typical, composite_frame_sse2, FieldKind::Typical, false);
BENCHMARK_CAPTURE(composite, sse2_trail_heavy, composite_frame_sse2, FieldKind::TrailHeavy, false);
BENCHMARK_CAPTURE(kernel_beside_floor, sse2, composite_frame_sse2, memory_floor_sse2, false);
BENCHMARK_CAPTURE(kernel_beside_floor_in_game, sse2, composite_frame_sse2, memory_floor_sse2,
                  false);
#elif defined(__aarch64__)
BENCHMARK_CAPTURE(composite, neon_typical, composite_frame_neon, FieldKind::Typical, false);
BENCHMARK_CAPTURE(composite, neon_trail_heavy, composite_frame_neon, FieldKind::TrailHeavy, false);
#endif
BENCHMARK(BM_HeadlessIteration);
BENCHMARK(BM_ComposeWindowFrame)
    ->Args({960, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
