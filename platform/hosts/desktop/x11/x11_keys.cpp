#include "platform/hosts/desktop/x11/x11_keys.h"

#include <vector>

#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/pc/key_buffer.h"

// Last: Xlib's macros (None, KeyPress, ...) would clash with names above.
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr long KeyMasks = KeyPressMask | KeyReleaseMask;

Display* display(void* connection) { return static_cast<Display*>(connection); }

bool dropped(X11Keys& keys, XEvent& event, int& presses_kept) {
  const unsigned code = event.xkey.keycode & 255;
  if (event.type == KeyRelease) {
    if (!keys.release_dropped[code]) return false;
    keys.release_dropped[code] = false;
    return true;
  }
  if (IsModifierKey(XLookupKeysym(&event.xkey, 0))) return false;
  // A key pressed again before the release of a dropped press is dropped too,
  // so that every press SDL sees keeps its release.
  if (presses_kept < KeyBufferSize && !keys.release_dropped[code]) {
    ++presses_kept;
    return false;
  }
  keys.release_dropped[code] = true;
  return true;
}

}  // namespace

void take_x11_keys(X11Keys& keys, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* sdl = info.info.x11.display;
  Display* own = XOpenDisplay(DisplayString(sdl));
  if (!own) return;
  go_on_after_losing(own);
  const Window x_window = info.info.x11.window;
  XWindowAttributes attributes;
  XGetWindowAttributes(sdl, x_window, &attributes);
  // Any number of clients may listen to a window's keys.
  XSelectInput(own, x_window, KeyMasks);
  XSelectInput(sdl, x_window, attributes.your_event_mask & ~KeyMasks);
  // A key held down as the window opens was pressed for something else (the
  // Enter that started the program): taken as a press dropped, its repeats
  // and its release never reach the window. The server tells a repeat by a
  // press alone, not by a release and a press.
  XkbSetDetectableAutoRepeat(own, True, nullptr);
  char held[32];
  XQueryKeymap(own, held);
  for (unsigned code = 8; code < 256; ++code) {
    const bool down = (held[code / 8] >> (code % 8) & 1) != 0;
    if (down && !IsModifierKey(XkbKeycodeToKeysym(own, static_cast<KeyCode>(code), 0, 0)))
      keys.release_dropped[code] = true;
  }
  XSync(own, False);
  XSync(sdl, False);
  keys.connection = own;
  keys.sdl_connection = sdl;
}

void pass_x11_keys(X11Keys& keys) {
  if (!keys.connection) return;
  Display* own = display(keys.connection);
  Display* sdl = display(keys.sdl_connection);
  std::vector<XEvent> kept;
  int presses_kept = 0;
  for (int waiting = XEventsQueued(own, QueuedAfterReading); waiting > 0; --waiting) {
    XEvent event;
    XNextEvent(own, &event);
    if (!dropped(keys, event, presses_kept)) kept.push_back(event);
  }
  // Xlib puts an event back at the front of SDL's queue: the last one first.
  for (auto event = kept.rbegin(); event != kept.rend(); ++event) {
    event->xany.display = sdl;
    XPutBackEvent(sdl, &*event);
  }
}

void close_x11_keys(X11Keys& keys) {
  if (keys.connection) XCloseDisplay(display(keys.connection));
  keys = X11Keys{};
}
