#include "platform/hosts/desktop/program/window_memory.h"

#include <algorithm>

namespace {

bool same(const WindowState& a, const WindowState& b) {
  return a.size.width == b.size.width && a.size.height == b.size.height && a.place.x == b.place.x &&
         a.place.y == b.place.y && a.fullscreen == b.fullscreen;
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
    SDL_GetWindowPosition(window, &memory.now.place.x, &memory.now.place.y);
  } else if (!memory.shown) {
    // Started fullscreen: SDL kept the window it would have had.
    memory.now.size = {0, 0};
  }
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0)
    memory.decorations = {left, top};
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
    settings.place = WindowPlace{memory.now.place.x - memory.decorations.x,
                                 memory.now.place.y - memory.decorations.y};
  }
}
