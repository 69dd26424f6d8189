#include "platform/hosts/desktop/program/window_memory.h"

#include <algorithm>

namespace {

bool same(const WindowState& a, const WindowState& b) {
  return a.size.width == b.size.width && a.size.height == b.size.height && a.place.x == b.place.x &&
         a.place.y == b.place.y && a.fullscreen == b.fullscreen;
}

// The window's outer corner, where a new window is placed: the area's corner
// less the decorations (title bar, borders) the window manager says it puts
// left of it and above it. Only in a window: fullscreen has none.
WindowPlace outer_corner(SDL_Window* window) {
  WindowPlace area{0, 0};
  SDL_GetWindowPosition(window, &area.x, &area.y);
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  return {area.x - left, area.y - top};
}

}  // namespace

void note_window(WindowMemory& memory, SDL_Window* window, const SDL_WindowEvent& event) {
  if (!memory.shown && event.event != SDL_WINDOWEVENT_EXPOSED) return;
  const Uint32 flags = SDL_GetWindowFlags(window);
  memory.now.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  // Fullscreen, maximised or minimised, the window keeps the size and place
  // it had in a window, to go back to.
  if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
    SDL_GetWindowSize(window, &memory.now.size.width, &memory.now.size.height);
    memory.now.place = outer_corner(window);
  } else if (!memory.shown) {
    // Started fullscreen: SDL kept the window it would have had.
    memory.now.size = {0, 0};
  }
  if (!memory.shown) memory.first = memory.now;
  memory.shown = true;
}

bool window_changed(const WindowMemory& memory) {
  return memory.shown && !same(memory.first, memory.now);
}

void remember_window(const WindowMemory& memory, DesktopSettings& settings) {
  settings.fullscreen = memory.now.fullscreen;
  if (memory.now.size.width > 0) {
    // A window system that ignores the smallest size still gets it next time.
    settings.window = WindowSize{std::max(memory.now.size.width, SmallestWindow.width),
                                 std::max(memory.now.size.height, SmallestWindow.height)};
    settings.place = memory.now.place;
  }
}
