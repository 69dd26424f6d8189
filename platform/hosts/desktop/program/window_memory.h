// What the player did to the window, for the settings file: its size and
// place in a window and whether it is fullscreen, as first shown and as left.
#pragma once

#include <SDL.h>

#include "platform/hosts/desktop/program/settings_file.h"

struct WindowState {
  WindowSize size;
  WindowPlace place;  // of the picture's area, inside the decorations
  bool fullscreen;
};

struct WindowMemory {
  bool shown = false;  // the window manager has placed the window
  WindowState first{};
  WindowState now{};
  // How far the window manager's decorations (title bar, borders) reach left
  // of and above the area, as far as it says. A new window is placed by its
  // decorations, so its place is remembered by them.
  WindowPlace decorations{0, 0};
};

// Looks at the window after one of its events; the first time it is exposed
// is how the game started.
void note_window(WindowMemory& memory, SDL_Window* window, const SDL_WindowEvent& event);

// The player resized it, moved it, or toggled fullscreen.
bool window_changed(const WindowMemory& memory);

// The settings with the window as it was left.
void remember_window(const WindowMemory& memory, DesktopSettings& settings);
