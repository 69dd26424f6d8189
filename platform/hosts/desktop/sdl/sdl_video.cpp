// The VGA on an SDL window: mode 13h opens it, text mode closes it, and every
// retrace shows the Screen through the DAC as it stands at that moment.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/sdl/sdl_host.h"
#include "platform/hosts/desktop/sdl/sdl_icon.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/platform.h"

namespace {

[[noreturn]] void no_window(const char* why, const char* sdl_reason) {
  std::fprintf(stderr, "plasmaworm: cannot open a window: %s (SDL: %s)\n", why, sdl_reason);
  std::exit(1);
}

}  // namespace

void open_game_video() {
  SdlHost& host = sdl_host();
  // SDL would turn Ctrl+C and SIGTERM into a quit event; they end the process
  // at once instead, as DOS ends a program on a break (the output files'
  // own handlers only take away their half-written temporaries first).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // With no display SDL would quietly fall back to an invisible window; and
  // asking for Wayland with no compositor has libwayland complain on stderr.
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  // The X11 class the desktop entry's StartupWMClass names, whatever the
  // program file is called (SDL takes it from its environment only, when
  // its video starts).
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "plasmaworm", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const bool no_display = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    no_window(no_display ? "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are unset)"
                         : "cannot connect to the display",
              SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver_chosen &&
      (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    no_window("no X11 or Wayland display", "only an invisible driver was left");
  }

  host.window = open_game_window(host.settings);
  if (!host.window) no_window("SDL could not set it up", SDL_GetError());
  // Paced by the retrace clock, not by the monitor: no vsync.
  host.renderer = SDL_CreateRenderer(host.window, -1, 0);
  if (!host.renderer) no_window("SDL could not set it up", SDL_GetError());
  // Once the renderer is there: SDL may have made the window anew for it.
  show_window_icon(host.window);
  SDL_StartTextInput();
  // The renderer may have made the window anew: its keys are taken now,
  // before it is shown and any can come.
  take_x11_keys(host.x11_keys, host.window);
  start_desktop(host);
  SDL_ShowWindow(host.window);
  keep_x11_fullscreen(host.x11_fullscreen, host.window);
  prime_sdl_picture(host.picture, host.renderer, host.monitor);
}

void close_game_video() {
  SdlHost& host = sdl_host();
  stop_desktop(host);
  release_sdl_picture(host.picture);
  if (host.renderer) SDL_DestroyRenderer(host.renderer);
  close_x11_keys(host.x11_keys);
  if (host.window) SDL_DestroyWindow(host.window);
  settle_x11_display();
  host.renderer = nullptr;
  host.window = nullptr;
  host.x11_fullscreen = {};
  SDL_Quit();
  // The pictures still being written, once the window has gone.
  finish_captures(host.captures);
}

namespace {

void present(SdlHost& host) {
  if (SDL_GetWindowFlags(host.window) & SDL_WINDOW_MINIMIZED) {
    skip_monitor_picture(host.monitor);
    return;
  }
  present_sdl_picture(host.picture, host.renderer, host.monitor);
}

}  // namespace

Screen& screen() { return sdl_host().monitor.vga.screen; }

void set_video_mode(int mode) {
  SdlHost& host = sdl_host();
  if (mode == GraphicsMode && !host.window) open_game_video();
  if (mode != GraphicsMode && host.window && !host.keeps_window) close_game_video();
  clear_text_screen(host.text);
  set_monitor_mode(host.monitor, mode, monotonic_ns());
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  write_monitor_dac(sdl_host().monitor, index, red, green, blue, monotonic_ns());
}

void wait_vertical_retrace() {
  SdlHost& host = sdl_host();
  wait_for_monitor_retrace(
      host.monitor, monotonic_ns(),
      [](std::int64_t) {
        SdlHost& shown = sdl_host();
        if (shown.window) present(shown);
      },
      sleep_until_ns);
  log_retrace(host.keys.log);
  pump_events(host);
  after_retrace(host);
}
