// The VGA on an SDL window: mode 13h opens it, text mode closes it, and every
// retrace shows the Screen through the DAC as it stands at that moment.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/dac_colours.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"

namespace {

constexpr int DefaultWidth = 960;
constexpr int DefaultHeight = 720;
// 400 scanlines of picture and 8 of overscan above and below.
constexpr int BorderLines = 416;

[[noreturn]] void no_window(const char* why, const char* sdl_reason) {
  std::fprintf(stderr, "plasmaworm: cannot open a window: %s (SDL: %s)\n", why, sdl_reason);
  std::exit(1);
}

void start_video() {
  SdlHost& host = sdl_host();
  // Ctrl+C and SIGTERM keep their default: the process ends at once.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // With no display SDL would quietly fall back to an invisible window; and
  // asking for Wayland with no compositor has libwayland complain on stderr.
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const bool no_display = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    no_window(no_display ? "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are unset)"
                         : "cannot connect to the display", SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver_chosen && (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    no_window("no X11 or Wayland display", "only an invisible driver was left");
  }

  host.window = SDL_CreateWindow("plasmaworm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 DefaultWidth, DefaultHeight,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!host.window) no_window("SDL could not set it up", SDL_GetError());
  // Paced by the retrace clock, not by the monitor: no vsync.
  host.renderer = SDL_CreateRenderer(host.window, -1, 0);
  if (!host.renderer) no_window("SDL could not set it up", SDL_GetError());
  SDL_StartTextInput();
}

void stop_video() {
  SdlHost& host = sdl_host();
  if (host.frame_texture) SDL_DestroyTexture(host.frame_texture);
  if (host.renderer) SDL_DestroyRenderer(host.renderer);
  if (host.window) SDL_DestroyWindow(host.window);
  host.frame_texture = nullptr;
  host.renderer = nullptr;
  host.window = nullptr;
  host.frame = WindowFrame{};
  SDL_Quit();
}

// A texture the size of the window's drawable, made anew when that changes.
SDL_Texture* frame_texture(SdlHost& host) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(host.renderer, &width, &height);
  if (width <= 0 || height <= 0) return nullptr;
  if (host.frame_texture && host.frame.width == width && host.frame.height == height) return host.frame_texture;
  if (host.frame_texture) SDL_DestroyTexture(host.frame_texture);
  host.frame_texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
  size_window_frame(host.frame, width, height);
  return host.frame_texture;
}

// The border shows the period now ending: entry 0 cannot change again before
// the retrace.
void present(SdlHost& host) {
  std::uint32_t lines[BorderLines];
  finish_border_period(host.border, lines, BorderLines);
  if (SDL_GetWindowFlags(host.window) & SDL_WINDOW_MINIMIZED) return;
  SDL_Texture* texture = frame_texture(host);
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  compose_window_frame(host.frame, host.vga, lines, BorderLines, static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture);
  SDL_RenderCopy(host.renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(host.renderer);
}

}  // namespace

Screen& screen() { return sdl_host().vga.screen; }

void set_video_mode(int mode) {
  SdlHost& host = sdl_host();
  host.vga.screen = Screen{};
  if (mode == GraphicsMode && !host.window) {
    start_video();
    host.last_retrace_ns = monotonic_ns();
    host.schedule = start_retrace_schedule(host.last_retrace_ns);
  } else if (mode != GraphicsMode && host.window) {
    stop_video();
  }
  host.vga.mode = mode;
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  SdlHost& host = sdl_host();
  load_dac_entry(host.vga, index, red, green, blue);
  // Entry 0 is the border's colour: note when the beam would see it change.
  if (index == 0) {
    record_border_colour(host.border, monotonic_ns() - host.last_retrace_ns, host.vga.palette[0]);
  }
}

void wait_vertical_retrace() {
  SdlHost& host = sdl_host();
  // The retrace the game is waiting for is the next one from the moment it
  // starts to wait; presenting is the host's work and never makes it miss one.
  const std::int64_t retrace = next_retrace(host.schedule, monotonic_ns());
  // Nothing can change the Screen or the DAC while the game waits, so the
  // picture shown now is the one the beam will draw from the retrace on; the
  // game's next frame of work then starts right at the retrace.
  if (host.window) present(host);
  sleep_until_ns(retrace);
  host.last_retrace_ns = retrace;
  pump_events(host);
}
