#include "platform/hosts/desktop/x11/x11_fullscreen.h"

// Last: Xlib's macros (None, Bool, ...) would clash with names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The window another client names in a window's _NET_SUPPORTING_WM_CHECK; 0
// when it names none.
::Window supporting_window(Display* display, ::Window window) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window named = 0;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    if (type == XA_WINDOW && format == 32 && count == 1)
      named = *reinterpret_cast<const ::Window*>(data);
    XFree(data);
  }
  return named;
}

// A window manager that follows the desktop's conventions names its own
// window on the root, and that window names itself: a stale name left by
// one that has gone names a window that is gone too, or another.
bool window_manager_present(Display* display) {
  const ::Window manager = supporting_window(display, DefaultRootWindow(display));
  return manager != 0 && supporting_window(display, manager) == manager;
}

}  // namespace

void keep_x11_fullscreen(X11Fullscreen& kept, SDL_Window* window) {
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullscreen == kept.fullscreen) return;
  kept.fullscreen = fullscreen;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const ::Window x_window = info.info.x11.window;
  if (fullscreen) {
    SDL_Rect screen{};
    XWindowAttributes attributes{};
    if (window_manager_present(display) ||
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0 ||
        !XGetWindowAttributes(display, x_window, &attributes))
      return;
    // Without a window manager the window is the root's own child: its
    // place is on the screen.
    kept = {true, true, attributes.x, attributes.y, attributes.width, attributes.height};
    XMoveResizeWindow(display, x_window, screen.x, screen.y, static_cast<unsigned>(screen.w),
                      static_cast<unsigned>(screen.h));
    XRaiseWindow(display, x_window);
  } else if (kept.covering) {
    kept.covering = false;
    XMoveResizeWindow(display, x_window, kept.x, kept.y, static_cast<unsigned>(kept.width),
                      static_cast<unsigned>(kept.height));
  }
  XFlush(display);
}
