// The window's own icon: the game's picture, as the desktop's menu shows it.
#pragma once

#include <SDL.h>

// Sets the icon and leaves the window as it was if it cannot be made.
void show_window_icon(SDL_Window* window);
