// The game as a libretro core: the frontend (RetroArch) calls retro_run once
// a frame and paces it by the sound the core sends; each retro_run is one
// play_frame on the PC. The retrace wait hands the frontend the picture and
// returns at once. The state here is the core's own, beside the PC's.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/machine/paced_clock.h"
#include "platform/player/scripted_key.h"
#include "platform/player/steer_pad.h"

// The core options, as the player set them when the game started.
struct CoreOptions {
  bool nomonster = false;
  bool debug = false;
  bool arrows_steer = false;
};

struct Frontend {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_batch_t audio_batch = nullptr;
  retro_input_poll_t input_poll = nullptr;
  retro_input_state_t input_state = nullptr;

  // What the frontend said it does, as the core was set up and loaded.
  retro_log_printf_t log = nullptr;           // its log; without one, messages go to stderr
  bool answers_av_enable = true;              // it has not refused GET_AUDIO_VIDEO_ENABLE
  bool can_dupe = false;                      // video(NULL, ...) shows the last picture again
  unsigned pad_device = RETRO_DEVICE_JOYPAD;  // what the player put in port 0
};

struct LibretroHost {
  Game game;
  bool playing = false;  // a game was started and holds its buffers
  CoreOptions options;

  // The frame's work starts at its retrace, when the frontend calls
  // retro_run; from the retrace wait to the next call the beam is at the
  // retrace.
  PacedClock clock;
  bool video_enabled = true;  // the frontend shows this frame's picture
  std::vector<std::uint32_t> picture;
  // What the game prints reaches the frontend's standard output; not while
  // the game of an instance whose frames are not shown (run-ahead's first,
  // behind a second) ends, so that the credit line is the shown one's.
  bool console_heard = true;

  PadSteering pad;
  std::uint64_t sound_frames = 0;  // retro_runs so far, each a frame of sound
  // A kept game given as content: its keys typed at their frames, and
  // nothing the player types.
  bool watching = false;
  std::vector<ScriptedKey> script;
};

LibretroHost& libretro_host();
Frontend& frontend();

// A fresh machine and a game started on it, with the options in force now
// or, when a kept game is being watched, its keywords. False when the game
// cannot start: it has said why on stderr.
bool start_libretro_game(LibretroHost& host);

// A message for the player, "plasmaworm: " before it: through the
// frontend's log, or as one line on stderr when it has none.
void report(retro_log_level level, const std::string& text);

// The core options as the frontend holds them now.
CoreOptions read_core_options();
// Hands the frontend the core options, once, before a game is loaded.
void declare_core_options(retro_environment_t environment);

// The picture the frontend is given: the bare 320 x 200, or with "debug" the
// border around it, 4 pixels on every side, as the window draws it.
int picture_width(const CoreOptions& options);
int picture_height(const CoreOptions& options);
retro_game_geometry picture_geometry(const CoreOptions& options);
// A frame once the game is over: the last picture again, at its size.
void repeat_picture(LibretroHost& host);

// The player's keys and pad, typed into the key buffer as they come.
void poll_pad(LibretroHost& host);
void RETRO_CALLCONV keyboard_event(bool down, unsigned keycode, std::uint32_t character,
                                   std::uint16_t modifiers);

// One frame's silence, as many samples as the frame's share of the rate.
inline constexpr unsigned SampleRate = 48000;
void send_silence(const LibretroHost& host);
