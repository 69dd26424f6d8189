// Fullscreen on an X server with no window manager (a kiosk, a cabinet, a
// bare xinit): nobody acts on the request SDL sends for it, so the window
// would keep its own size while SDL draws for the screen's, and only a corner
// of the picture would show. There the window is moved over the whole screen
// here, and back where it was when it leaves fullscreen. With a window
// manager, and on other video drivers, nothing is done.
#pragma once

#include <SDL.h>

struct X11Fullscreen {
  bool fullscreen = false;                  // as SDL said it last
  bool covering = false;                    // the window was moved over the screen here
  int x = 0, y = 0, width = 0, height = 0;  // where it was before
};

// Looks at the window's fullscreen, as the window is shown and after each
// F11: only a change of it costs a word with the X server.
void keep_x11_fullscreen(X11Fullscreen& kept, SDL_Window* window);
