// The game's own frame work on the real desktop window for a number of
// seconds: how evenly it presents, and what the process spends doing so.
// The worm is left out, so it never dies; everything else a frame does is here.
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/pacing_report.h"
#include "game/game_options.h"
#include "game/wall.h"
#include "game/worm.h"
#include "palette/base_palette.h"
#include "palette/frame_palette.h"
#include "plasma/composite_frame.h"
#include "plasma/layer_offsets.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"

int main(int argc, char* argv[]) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  GameOptions options;
  options.debug = argc > 2 && std::string(argv[2]) == "debug";
  const std::int64_t start = monotonic_ns();
  auto table = std::make_unique<RingTable>();
  auto shadow = std::make_unique<ShadowBuffer>();
  build_ring_table(*table);
  set_video_mode(GraphicsMode);
  MonsterBand band = InitialBand;
  draw_base_palette(options, band);
  draw_wall(screen(), *shadow);

  std::vector<std::int64_t> frames;
  double cpu_at_first = 0;
  const int frame_count = static_cast<int>(seconds * 70.086);
  for (std::int32_t n = 0; n <= frame_count && !stop_requested(); n = next_frame(n)) {
    update_frame_palette(n, options, band);
    composite_frame(*table, compute_layer_offsets(n, options.nomonster), band.m[0], screen(), *shadow);
    if (options.debug) set_palette_entry(0, 0, 0, 0);
    wait_vertical_retrace();
    if (options.debug) set_palette_entry(0, 63, 0, 0);
    frames.push_back(monotonic_ns());
    if (n == 0) cpu_at_first = process_cpu_seconds();
  }
  const double cpu = process_cpu_seconds() - cpu_at_first;
  set_video_mode(TextMode);
  // The first frame is on screen once the first retrace wait has presented it.
  print_pacing_report("plasmaworm", frames, cpu, (frames.front() - start) / 1e6 - 1000.0 / 70.086);
}
