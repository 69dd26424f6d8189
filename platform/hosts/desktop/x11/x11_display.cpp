#include "platform/hosts/desktop/x11/x11_display.h"

#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

Display* display = nullptr;
::Window watched = 0;
std::atomic<bool> gone{false};
std::atomic<bool> lost{false};

// Requests on a destroyed window fail one after another until the game has
// closed it; none of them is worth more than ending the game.
int on_x_error(Display*, XErrorEvent* error) {
  if (watched != 0 && error->resourceid == watched) gone = true;
  return 0;
}

// Said once, however many requests fail after it.
int on_lost_display(Display*) {
  if (!lost.exchange(true))
    std::fputs("plasmaworm: lost the X display: the X server went away\n", stderr);
  return 0;
}

// Xlib ends the process after that handler unless the display's own exit
// handler returns: the requests on it fail from then on, and the game ends
// in order.
void go_on_without_display(Display*, void*) {}

}  // namespace

void watch_x11_display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display = info.info.x11.display;
  watched = info.info.x11.window;
  gone = false;
  go_on_after_losing(display);
  rewatch_x11_display();
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void rewatch_x11_display() {
  if (watched == 0) return;
  XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_lost_display);
}

void settle_x11_display() {
  if (!display) return;
  XSync(display, False);
  display = nullptr;
  watched = 0;
}

bool take_x11_event(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == watched) gone = true;
  return true;
}

bool x11_window_gone() { return gone; }

void go_on_after_losing(void* connection) {
  XSetIOErrorExitHandler(static_cast<Display*>(connection), go_on_without_display, nullptr);
}

bool x11_display_lost() { return lost; }
