// The page's own state beside the PC's: the game its frame callbacks drive,
// the pacing, the pictures handed over and the page's key script.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "platform/hosts/web/frame_pacing.h"
#include "platform/machine/paced_clock.h"
#include "platform/machine/pc.h"
#include "platform/player/final_state.h"

struct WebHost {
  Game game;
  FramePacing pacing{};
  // The game's clock: the page's, set back while the frames of a callback
  // are played in the past, each at the time its work started.
  PacedClock clock;

  // What the page scales, where it has WebGL2: the Screen through the DAC;
  // the border's colour line by line is the monitor's.
  std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(ScreenWidth * ScreenHeight);
  std::vector<std::uint32_t> pixels;  // elsewhere the whole canvas, composed here
  int pictures_not_drawn = 0;         // handed over since the canvas was last drawn

  // Keys from the page's address, typed at the frames they name: the same
  // scripted game as the replay tool plays. While the page plays a script the
  // game is watched, and the keys typed meanwhile must not change it: only
  // Esc, the end, still reaches it.
  std::vector<ScriptedKey> script;
  bool watching = false;

  // What the game left as it ended, for the page's debug hook.
  FinalState final_state{};
};

WebHost& web_host();

// A new PC and a new host for the next game, as a new page has them: only
// the page's key script is kept, to be typed from its start again, and
// watched.
void restart_web_host();

// performance.now(), in nanoseconds.
std::int64_t page_clock_ns();

// Types a key or a move of the page into the PC's keyboard, as the keyboard
// does; while a game is watched, only Esc.
void type_page_key(DosKeystroke keystroke);

// Hands the page the game just played, kept: its keywords and the keys it was
// played with, typed and scripted.
void hand_over_kept_game(const WebHost& host);

// The game's last picture, on the canvas for the end to be shown over: the
// callback that ended the game may have played it after the one it drew.
// Nothing but the timing bar's entry 0 changes between that picture and the end.
void draw_last_picture(WebHost& host);
