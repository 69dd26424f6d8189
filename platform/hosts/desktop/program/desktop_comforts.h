// What the desktop program does around the game's window: the window the
// player asked for, gamepads, screenshots and recordings, the cursor,
// pausing, the title, and noticing the window taken away.
#pragma once

#include <SDL.h>

#include "platform/hosts/desktop/program/desktop_host.h"

// The game's window, as the settings ask for it and fitted to the display;
// hidden, for the host to show once it is ready for its keys.
SDL_Window* create_game_window(const DesktopSettings& settings);

// Once the window and its renderer are up, and before they go.
void start_desktop(DesktopHost& host);
void stop_desktop(DesktopHost& host);

// Looks at an event first; true when it was the program's alone and the game
// must not see it as a key.
bool take_desktop_event(DesktopHost& host, const SDL_Event& event);

// Paused with the Pause key, or away from the window when the settings say
// the game waits then.
bool held(const DesktopHost& host);

// Puts what the host is doing in the window's title.
void show_title(DesktopHost& host);

// At each retrace, with its picture shown: notices the window taken away,
// hides the idle cursor, and takes the screenshot or the recording's frame.
void after_retrace(DesktopHost& host);
