// Types one key as fast as the X server takes it: presses and releases sent
// through XTest to whatever window has the focus, then waits until the server
// has handled them all. Prints how long that took, in seconds.
//   key_flood KEYSYM EVENTS     (EVENTS counts presses and releases)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: key_flood KEYSYM EVENTS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "key_flood: cannot open the display\n");
    return 1;
  }
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    std::fprintf(stderr, "key_flood: the X server has no XTest\n");
    return 1;
  }
  const KeySym keysym = XStringToKeysym(argv[1]);
  const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (keycode == 0) {
    std::fprintf(stderr, "key_flood: no key types %s\n", argv[1]);
    return 2;
  }
  const long events = std::atol(argv[2]);
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < events; ++i) {
    XTestFakeKeyEvent(display, keycode, i % 2 == 0 ? True : False, CurrentTime);
  }
  XSync(display, False);
  std::printf("%.3f\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  XCloseDisplay(display);
  return 0;
}
