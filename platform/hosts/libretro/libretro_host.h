// The game as a libretro core: the frontend (RetroArch) calls retro_run once
// a frame and paces it by the sound the core sends; each retro_run is one
// play_frame. The retrace wait hands the frontend the picture and returns at
// once. The state here is the whole PC the game runs on, apart from the
// frontend's callbacks.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "platform/pc/border_beam.h"
#include "platform/pc/key_buffer.h"
#include "platform/pc/vga_state.h"
#include "platform/player/retrace_count.h"
#include "platform/player/scripted_keyboard.h"

// The core options, as the player set them when the game started.
struct CoreOptions {
  bool nomonster = false;
  bool debug = false;
  bool arrows_steer = false;
};

// The RetroPad's D-pad and its end buttons as the last poll found them: a
// direction is typed when the way the pad points changes to it.
struct PadState {
  std::uint8_t held_ways = 0;  // the D-pad's buttons held, a bit for each PlayerMove
  std::int8_t dpad = -1;       // the PlayerMove of the D-pad button pressed last, -1 for none
  std::int8_t typed = -1;      // the direction typed last
  bool end_held = false;       // Select or Start
};

struct Frontend {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_batch_t audio_batch = nullptr;
  retro_input_poll_t input_poll = nullptr;
  retro_input_state_t input_state = nullptr;
};

struct LibretroHost {
  Game game;
  bool playing = false;  // a game was started and holds its buffers
  CoreOptions options;

  VgaState vga;
  BorderBeam border;
  // The border's clock: the frame's work starts at its retrace, when the
  // frontend calls retro_run; from the retrace wait to the next call the
  // beam is at the retrace.
  std::int64_t work_start_ns = 0;
  bool at_retrace = true;
  bool video_enabled = true;  // the frontend shows this frame's picture
  std::vector<std::uint32_t> picture;

  KeyBuffer keys;
  PadState pad;
  RetraceCount retraces;
  std::uint64_t sound_frames = 0;  // retro_runs so far, each a frame of sound
  // A kept game given as content: its keys typed at their frames, and
  // nothing the player types.
  bool watching = false;
  std::vector<ScriptedKey> script;
  ScriptedKeyboard scripted;
};

LibretroHost& libretro_host();
Frontend& frontend();

// A fresh machine and a game started on it, with the options in force now
// or, when a kept game is being watched, its keywords. False when the game
// cannot start: it has said why on stderr.
bool start_libretro_game(LibretroHost& host);

// The core options as the frontend holds them now.
CoreOptions read_core_options();
// Hands the frontend the core options, once, before a game is loaded.
void declare_core_options(retro_environment_t environment);

// The picture the frontend is given: the bare 320 x 200, or with "debug" the
// border around it, 4 pixels on every side, as the window draws it.
int picture_width(const CoreOptions& options);
int picture_height(const CoreOptions& options);
retro_game_geometry picture_geometry(const CoreOptions& options);

// The border's clock now: nanoseconds since the retrace of the frame under way.
std::int64_t since_retrace_ns(const LibretroHost& host);
std::int64_t monotonic_ns();

// The player's keys and pad, typed into the key buffer as they come.
void poll_pad(LibretroHost& host);
void RETRO_CALLCONV keyboard_event(bool down, unsigned keycode, std::uint32_t character,
                                   std::uint16_t modifiers);

// One frame's silence, as many samples as the frame's share of the rate.
inline constexpr unsigned SampleRate = 48000;
void send_silence(const LibretroHost& host);
