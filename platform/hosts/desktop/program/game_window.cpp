// The game's SDL window: opened as mode 13h opens it, closed as text mode
// closes it, or kept between the games for the cards.
#include <cstdio>
#include <cstring>

#include "platform/hosts/desktop/program/desktop_comforts.h"
#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/sdl/sdl_icon.h"
#include "platform/hosts/desktop/sdl/video_driver.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/machine/pc.h"

namespace {

// The game ends in order as one that lost its display, with what SDL had
// opened let go of.
void no_window(DesktopHost& host, const char* why, const char* sdl_reason) {
  std::fprintf(stderr, "plasmaworm: cannot open a window: %s (SDL: %s)\n", why, sdl_reason);
  host.display_lost = true;
  the_pc().stop = true;
  if (host.renderer) SDL_DestroyRenderer(host.renderer);
  if (host.window) SDL_DestroyWindow(host.window);
  host.renderer = nullptr;
  host.window = nullptr;
  SDL_Quit();
}

}  // namespace

void open_game_window() {
  DesktopHost& host = desktop_host();
  // SDL would turn Ctrl+C and SIGTERM into a quit event; they end the process
  // at once instead, as DOS ends a program on a break (the output files'
  // own handlers only take away their half-written temporaries first).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool driver_chosen = choose_video_driver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return no_window(host, why_no_video(), SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver_chosen &&
      (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return no_window(host, "no X11 or Wayland display", "only an invisible driver was left");
  }

  host.window = create_game_window(host.settings);
  if (!host.window) return no_window(host, "SDL could not set it up", SDL_GetError());
  // Paced by the retrace clock, not by the monitor: no vsync.
  host.renderer = SDL_CreateRenderer(host.window, -1, 0);
  if (!host.renderer) return no_window(host, "SDL could not set it up", SDL_GetError());
  // Once the renderer is there: SDL may have made the window anew for it.
  show_window_icon(host.window);
  SDL_StartTextInput();
  // The renderer may have made the window anew: its keys are taken now,
  // before it is shown and any can come.
  take_x11_keys(host.x11_keys, host.window);
  start_desktop(host);
  SDL_ShowWindow(host.window);
  keep_x11_fullscreen(host.x11_fullscreen, host.window);
  prime_sdl_picture(host.picture, host.renderer, the_pc().monitor);
}

void close_game_window() {
  DesktopHost& host = desktop_host();
  stop_desktop(host);
  // With the X server gone, SDL's letting go of its connections would end
  // the process in Xlib: they are left to the process's end.
  if (x11_display_lost()) host.display_lost = true;
  if (host.display_lost) {
    host.renderer = nullptr;
    host.window = nullptr;
    finish_captures(host.captures);
    return;
  }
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
