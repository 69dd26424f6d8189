// The floor of presenting: a bare SDL program showing one still picture in a
// window of the game's size, at the game's rate, through the same renderer.
// Nothing a game does can cost less than this on the same display.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "bench/pacing_report.h"
#include "platform/vga/retrace_schedule.h"
#include "platform/sdl/sdl_host.h"

int main(int argc, char* argv[]) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        960, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 960, 720);
  std::vector<std::uint32_t> picture(960 * 720);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  SDL_UpdateTexture(still, nullptr, picture.data(), 960 * 4);

  RetraceSchedule schedule = start_retrace_schedule(monotonic_ns());
  std::vector<std::int64_t> frames;
  double cpu_at_first = 0;
  for (int n = 0; n <= static_cast<int>(seconds * 70.086); ++n) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, still, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    sleep_until_ns(next_retrace(schedule, monotonic_ns()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    frames.push_back(monotonic_ns());
    if (n == 0) cpu_at_first = process_cpu_seconds();
  }
  print_pacing_report("bare_sdl", frames, process_cpu_seconds() - cpu_at_first, 0);
  SDL_Quit();
}
