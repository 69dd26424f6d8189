// The desktop's side of the PC: the window the game is shown in, and what the
// program does around it. Each room below keeps its own state here; only the
// program's own files reach this.
#pragma once

#include <SDL.h>

#include "platform/hosts/desktop/captures/captures.h"
#include "platform/hosts/desktop/comforts/cursor.h"
#include "platform/hosts/desktop/comforts/focus.h"
#include "platform/hosts/desktop/comforts/gamepad.h"
#include "platform/hosts/desktop/comforts/window_title.h"
#include "platform/hosts/desktop/program/window_memory.h"
#include "platform/hosts/desktop/sdl/sdl_picture.h"
#include "platform/hosts/desktop/settings/settings_file.h"
#include "platform/hosts/desktop/x11/x11_fullscreen.h"
#include "platform/hosts/desktop/x11/x11_keys.h"

struct DesktopHost {
  bool exposed = false;  // the window system asks for the window's picture again
  X11Keys x11_keys;
  X11Fullscreen x11_fullscreen;
  // The Pause key holds the game at its retrace, as the PC's BIOS holds the
  // machine, until the next key, which the game never sees.
  bool paused = false;
  // A key the game must not see again: its repeats while it is held, and
  // the text it typed. The last key pressed, to be named so.
  SDL_Scancode swallowed_key = SDL_SCANCODE_UNKNOWN;
  bool swallow_text = false;
  SDL_Scancode last_key = SDL_SCANCODE_UNKNOWN;

  // The player's settings for this game, and what the program does around
  // the game's window.
  DesktopSettings settings;
  WindowMemory memory;
  FocusState focus;
  CursorHider cursor;
  Gamepads gamepads;
  Captures captures;
  WindowTitle title;
  // The window could not be opened, or the X server went away: said in one
  // line, and the game ends in order, as a failure.
  bool display_lost = false;
  // With --title-card the window stays between the games, for the cards.
  bool keeps_window = false;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlPicture picture;
};

DesktopHost& desktop_host();

// The window, opened as mode 13h opens it and closed as text mode closes
// it; the program opens it itself to show its cards around the games.
void open_game_window();
void close_game_window();

// Handles every window and keyboard event waiting: closing, fullscreen,
// breaks, the program's own keys, and keys and pads into the PC's keyboard.
void pump_events(DesktopHost& host);
