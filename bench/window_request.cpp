// Apart from the game's headers: Xlib's names clash with the game's.
#include "bench/window_request.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

void apply_window_request(SDL_Window* window, const WindowRequest& request) {
  if (request.fullscreen) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowSize(window, request.width, request.height);
  }
  for (int i = 0; i < 50; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Delay(10);
  }
  // Without a window manager SDL takes a fullscreen window to be the size of
  // the display while the X window keeps its own: a measurement of that
  // would draw the whole display and show a corner of it.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes real{};
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real) &&
      (real.width != width || real.height != height)) {
    std::fprintf(stderr, "the X window is %dx%d, not %dx%d: is a window manager running?\n",
                 real.width, real.height, width, height);
    std::exit(1);
  }
}
