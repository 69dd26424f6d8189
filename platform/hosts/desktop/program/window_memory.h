// What the player did to the window, for the settings file: its size and
// place in a window and whether it is fullscreen, as first shown and as left.
#pragma once

#include <SDL.h>

#include "platform/hosts/desktop/settings/settings_file.h"

struct WindowState {
  WindowSize size;  // of the picture's area, inside the decorations
  // The outer corner, decorations and all, as a new window is placed.
  WindowPlace place;
  bool fullscreen;
};

struct WindowMemory {
  bool shown = false;  // the window manager has placed the window
  WindowState first{};
  WindowState now{};
};

// Looks at the window after one of its events; the first time it is exposed
// is how the game started.
void note_window(WindowMemory& memory, SDL_Window* window, const SDL_WindowEvent& event);

// The player resized it, moved it, or toggled fullscreen.
bool window_changed(const WindowMemory& memory);

// The settings with the window as it was left.
void remember_window(const WindowMemory& memory, DesktopSettings& settings);
