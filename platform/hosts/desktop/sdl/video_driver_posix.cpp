#include <SDL.h>

#include <cstdlib>

#include "platform/hosts/desktop/sdl/video_driver.h"

bool choose_video_driver() {
  // With no display SDL would quietly fall back to an invisible window; and
  // asking for Wayland with no compositor has libwayland complain on stderr.
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driver_chosen)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  // The X11 class the desktop entry's StartupWMClass names, whatever the
  // program file is called (SDL takes it from its environment only, when
  // its video starts).
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "plasmaworm", 0);
  return driver_chosen;
}

const char* why_no_video() {
  const bool no_display = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  return no_display ? "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are unset)"
                    : "cannot connect to the display";
}
