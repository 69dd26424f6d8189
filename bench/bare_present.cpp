// The game's peers on the same display, through the same renderer, at the
// game's rate, in a window of the size asked for:
//   still    shows one window-sized picture uploaded once: the floor of
//            presenting, which nothing a game does can undercut;
//   classic  does what a classic SDL port of a VGA game does: every frame it
//            takes a 320 x 200 picture through a 256-colour palette into a
//            texture of that size, and lets the renderer scale it, smoothly,
//            into the window's 4:3 middle.
// Usage: bare_present SECONDS [WIDTHxHEIGHT|fullscreen] [still|classic]
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/pacing_report.h"
#include "bench/window_request.h"
#include "platform/hosts/desktop/sdl/sdl_clock.h"
#include "platform/machine/monotonic_clock.h"
#include "platform/monitor/picture_layout.h"
#include "platform/pc/retrace_schedule.h"
#include "platform/platform.h"

namespace {

struct Peer {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  int width, height;
  std::vector<std::uint8_t> screen;
  std::uint32_t palette[256];
};

void show_still(Peer& peer, int) { SDL_RenderCopy(peer.renderer, peer.texture, nullptr, nullptr); }

void show_classic(Peer& peer, int frame) {
  // A picture that changes every frame, as the game's plasma does.
  for (int i = 0; i < ScreenSize; ++i) peer.screen[i] = static_cast<std::uint8_t>(i + frame);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(peer.texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < ScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < ScreenWidth; ++x) row[x] = peer.palette[peer.screen[y * ScreenWidth + x]];
  }
  SDL_UnlockTexture(peer.texture);
  const Rect picture = layout_picture(peer.width, peer.height).picture;
  const SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
  SDL_RenderCopy(peer.renderer, peer.texture, nullptr, &to);
}

}  // namespace

int main(int argc, char* argv[]) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const WindowRequest request = parse_window_request(argc > 2 ? argv[2] : nullptr);
  const bool classic = argc > 3 && std::strcmp(argv[3], "classic") == 0;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  apply_window_request(window, request);
  Peer peer{SDL_CreateRenderer(window, -1, 0),     nullptr, 0, 0,
            std::vector<std::uint8_t>(ScreenSize), {}};
  SDL_GetRendererOutputSize(peer.renderer, &peer.width, &peer.height);
  for (int i = 0; i < 256; ++i)
    peer.palette[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203);
  if (classic) {
    peer.texture = SDL_CreateTexture(peer.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  } else {
    peer.texture = SDL_CreateTexture(peer.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, peer.width, peer.height);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(peer.width) * peer.height);
    for (std::size_t i = 0; i < picture.size(); ++i)
      picture[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(peer.texture, nullptr, picture.data(), peer.width * 4);
  }
  const auto show = classic ? show_classic : show_still;

  RetraceSchedule schedule = start_retrace_schedule(monotonic_ns());
  std::vector<std::int64_t> frames;
  std::vector<double> thread_ms;
  double cpu_at_first = 0;
  for (int n = 0; n <= static_cast<int>(seconds * 70.086); ++n) {
    SDL_RenderClear(peer.renderer);
    show(peer, n);
    SDL_RenderPresent(peer.renderer);
    sleep_until_ns(next_retrace(schedule, monotonic_ns()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    frames.push_back(monotonic_ns());
    thread_ms.push_back(thread_cpu_ms());
    if (n == 0) cpu_at_first = process_cpu_seconds();
  }
  print_pacing_report(classic ? "classic_port" : "bare_still", peer.width, peer.height,
                      request.fullscreen, frames, thread_ms, process_cpu_seconds() - cpu_at_first,
                      0);
  SDL_Quit();
}
