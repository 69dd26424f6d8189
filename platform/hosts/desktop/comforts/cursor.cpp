/*
 * Keeps a window's mouse cursor hidden in fullscreen or after stillness, by comparing the last
 * noted motion with the caller's clock.
 */
#include "platform/hosts/desktop/comforts/cursor.h"

namespace {

constexpr std::int64_t StillForNs = 2'000'000'000;

}  // namespace

void note_mouse_motion(CursorHider& cursor, std::int64_t now_ns) { cursor.last_motion_ns = now_ns; }

void update_cursor(CursorHider& cursor, SDL_Window* window, std::int64_t now_ns) {
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  const bool hide = fullscreen || now_ns - cursor.last_motion_ns >= StillForNs;
  // SDL is called only when the wanted state differs from the remembered one.
  if (hide == cursor.hidden) return;
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  cursor.hidden = hide;
}
