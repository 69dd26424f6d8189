// The mouse cursor kept off the picture: hidden in fullscreen, and in a
// window once the mouse has not moved for 2 s.
#pragma once

#include <SDL.h>

#include <cstdint>

struct CursorHider {
  std::int64_t last_motion_ns = 0;
  bool hidden = false;
};

void note_mouse_motion(CursorHider& cursor, std::int64_t now_ns);

// Shows or hides the cursor as the window and the mouse stand now.
void update_cursor(CursorHider& cursor, SDL_Window* window, std::int64_t now_ns);
