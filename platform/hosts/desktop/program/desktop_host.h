// What the desktop program does around the game's window: the window the
// player asked for, gamepads, screenshots and recordings, the cursor,
// pausing, the title, and noticing the window taken away. The video and
// keyboard halves call in here.
#pragma once

#include <SDL.h>

#include "platform/hosts/desktop/sdl/sdl_host.h"

// The game's window, as the settings ask for it and fitted to the display;
// hidden, for the host to show once it is ready for its keys.
SDL_Window* open_game_window(const DesktopSettings& settings);

// Once the window and its renderer are up, and before they go.
void start_desktop(SdlHost& host);
void stop_desktop(SdlHost& host);

// Looks at an event first; true when it was the desktop's alone and the game
// must not see it.
bool take_desktop_event(SdlHost& host, const SDL_Event& event);

// At each retrace, before the game goes on: hides the idle cursor, takes the
// screenshot or the recording's frame, holds the game while it is paused
// or, if the settings say so, while the player is away, and puts what the
// host is doing in the window's title.
void after_retrace(SdlHost& host);
