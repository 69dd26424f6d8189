// The desktop host's state, shared by its video and keyboard halves.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/hosts/desktop/captures/captures.h"
#include "platform/hosts/desktop/cards/console_font.h"
#include "platform/hosts/desktop/cards/text_screen.h"
#include "platform/hosts/desktop/comforts/cursor.h"
#include "platform/hosts/desktop/comforts/focus.h"
#include "platform/hosts/desktop/comforts/gamepad.h"
#include "platform/hosts/desktop/comforts/window_title.h"
#include "platform/hosts/desktop/program/settings_file.h"
#include "platform/hosts/desktop/program/window_memory.h"
#include "platform/hosts/desktop/sdl/sdl_picture.h"
#include "platform/hosts/desktop/x11/x11_fullscreen.h"
#include "platform/hosts/desktop/x11/x11_keys.h"
#include "platform/monitor/monitor.h"
#include "platform/player/player_keyboard.h"

struct SdlHost {
  Monitor monitor;
  PlayerKeyboard keys;
  bool stop = false;     // the player closed the window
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
  // Text mode: what the game wrote on the console.
  TextScreen text;

  // The desktop program's part: the player's settings for this game, and
  // what it does around the game's window.
  DesktopSettings settings;
  WindowMemory memory;
  FocusState focus;
  CursorHider cursor;
  Gamepads gamepads;
  Captures captures;
  WindowTitle title;
  // With --title-card the window stays between the games, for the cards.
  bool keeps_window = false;
  std::string console_font = DefaultConsoleFont;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlPicture picture;
};

SdlHost& sdl_host();

// The window, opened as mode 13h opens it and closed as text mode closes
// it; the host opens it itself to show its cards around the games.
void open_game_video();
void close_game_video();

// Handles every window and keyboard event waiting: closing, fullscreen,
// breaks, and keys into the DOS buffer.
void pump_events(SdlHost& host);

// The monotonic clock every deadline is kept on, in nanoseconds.
std::int64_t monotonic_ns();

// Sleeps until the clock reads deadline_ns, spinning only for the last moment.
void sleep_until_ns(std::int64_t deadline_ns);
