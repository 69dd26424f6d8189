// Windows has no X server: what the X11 room mends is not there to mend, and
// each of its calls does what it does on another video driver, nothing.
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/hosts/desktop/x11/x11_fullscreen.h"
#include "platform/hosts/desktop/x11/x11_keys.h"

void watch_x11_display(SDL_Window*) {}
void rewatch_x11_display() {}
void settle_x11_display() {}
bool take_x11_event(const SDL_Event&) { return false; }
bool x11_window_gone() { return false; }
bool x11_display_lost() { return false; }

void keep_x11_fullscreen(X11Fullscreen&, SDL_Window*) {}

void take_x11_keys(X11Keys&, SDL_Window*) {}
void pass_x11_keys(X11Keys&) {}
void close_x11_keys(X11Keys&) {}
