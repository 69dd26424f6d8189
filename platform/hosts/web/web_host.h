// The browser host's state, shared by its video and keyboard halves and the
// frame callbacks that drive the game.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/game.h"
#include "platform/hosts/web/frame_pacing.h"
#include "platform/monitor/monitor.h"
#include "platform/pc/dos_keys.h"
#include "platform/platform.h"
#include "platform/player/final_state.h"
#include "platform/player/player_keyboard.h"
#include "platform/player/scripted_keyboard.h"
#include "platform/player/text/key_script.h"

struct WebHost {
  WebHost() { monitor.vga.pixel_order = PixelOrder::Abgr; }  // a canvas's byte order

  Game game;
  FramePacing pacing{};
  // The game's clock is the page's, set back by this much while the frames
  // of a callback are played in the past, each at the time its work started.
  std::int64_t clock_offset_ns = 0;

  Monitor monitor;
  PlayerKeyboard keys;
  // What the page's GPU scales, where it has WebGL2: the Screen through the
  // DAC and the border's colour line by line.
  std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(ScreenWidth * ScreenHeight);
  std::uint32_t border_lines[BorderLines]{};
  std::vector<std::uint32_t> pixels;  // elsewhere the whole canvas, composed here
  int pictures_not_drawn = 0;         // handed over since the canvas was last drawn

  // Keys from the page's address, typed at the frames they name: the same
  // scripted game as the replay tool plays.
  std::vector<ScriptedKey> script;
  ScriptedKeyboard scripted;
  // Set while the page plays a script: a game being watched, which the keys
  // typed meanwhile must not change. Only Esc, the end, still reaches it.
  bool watching = false;
  // What waits to be read, in the order it came, so that the game reads it
  // in the order the key log keeps: true for a scripted key, false for a
  // keystroke typed into the buffer.
  std::deque<bool> arrivals;

  std::uint64_t palette_writes = 0;  // every DAC entry the game loaded
  // What the game left as it ended, for the page's debug hook.
  FinalState final_state{};
};

WebHost& web_host();

// A new host for the next game, as a new page has it: only the page's key
// script is kept, to be typed from its start again, and watched.
void restart_web_host();

// The clock the game's frames run on: the page's, or the past moment a
// frame of the callback under way is played at.
std::int64_t game_clock_ns(const WebHost& host);
void set_game_clock(WebHost& host, std::int64_t now_ns);

// Types a key or a move of the page into the buffer, as the keyboard does,
// noting its place among the scripted keys; while a game is watched, only Esc.
void type_page_key(WebHost& host, DosKeystroke keystroke);

// Hands the page the game just played, kept: its keywords and the keys it was
// played with, typed and scripted.
void hand_over_kept_game(const WebHost& host);

// The game's last picture, on the canvas for the end to be shown over: the
// callback that ended the game may have played it after the one it drew.
// Nothing but the timing bar's entry 0 changes between that picture and the end.
void draw_last_picture(WebHost& host);

// Types the scripted keys whose frame has come.
void type_scripted_keys(WebHost& host);
