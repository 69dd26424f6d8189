// The game's own frames on the real desktop window for a number of seconds:
// how evenly it presents, and what the process spends doing so; with
// "record", while F9's GIF recording runs the whole time. The
// autopilot steers, and a worm that dies anyway is followed by a fresh one on
// a cleared field while the plasma goes on, so the run lasts.
// Usage: desktop_pacing SECONDS [WIDTHxHEIGHT|fullscreen] [debug] [record]
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/pacing_report.h"
#include "bench/window_request.h"
#include "game/frame_loop.h"
#include "game/game.h"
#include "game/wall.h"
#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/machine/monotonic_clock.h"
#include "platform/machine/pc.h"
#include "platform/platform.h"
#include "tools/replay/autopilot.h"

int main(int argc, char* argv[]) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  std::vector<const char*> words{"plasmaworm"};
  WindowRequest request;
  bool record = false;
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "debug") {
      words.push_back("debug");
    } else if (word == "record") {
      record = true;
    } else {
      request = parse_window_request(argv[i]);
    }
  }
  if (record) ask_to_toggle_recording(desktop_host().captures);
  std::int64_t start = monotonic_ns();
  Game game;
  if (!start_game(game, static_cast<int>(words.size()), words.data())) return 1;
  // The time the display takes to size the window is not the game's.
  const std::int64_t sizing = monotonic_ns();
  apply_window_request(desktop_host().window, request);
  start += monotonic_ns() - sizing;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(desktop_host().renderer, &width, &height);

  std::vector<std::int64_t> frames;
  std::vector<double> thread_ms;
  double cpu_at_first = 0;
  const std::size_t frame_count = static_cast<std::size_t>(seconds * 70.086) + 1;
  while (frames.size() < frame_count && !stop_requested()) {
    if (const auto key = autopilot_key(game)) type_player_keystroke(the_pc().keyboard, {*key, 0});
    if (!play_frame(game)) {
      if (game.worm.last_key == EscKey) break;
      const std::int32_t frame = game.worm.frame_counter;
      game.worm = WormState{};
      game.worm.frame_counter = frame;
      std::memset(game.shadow->pixels, 0, ScreenSize);
      draw_wall(screen(), *game.shadow);
      continue;
    }
    frames.push_back(monotonic_ns());
    thread_ms.push_back(thread_cpu_ms());
    if (frames.size() == 1) cpu_at_first = process_cpu_seconds();
  }
  const double cpu = process_cpu_seconds() - cpu_at_first;
  end_game(game);
  // The first frame is on screen once the first retrace wait has presented it.
  print_pacing_report(record ? "plasmaworm recording" : "plasmaworm", width, height,
                      request.fullscreen, frames, thread_ms, cpu,
                      (frames.front() - start) / 1e6 - 1000.0 / 70.086);
}
