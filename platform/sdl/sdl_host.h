// The desktop host's state, shared by its video and keyboard halves.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/host/border_beam.h"
#include "platform/host/key_buffer.h"
#include "platform/host/retrace_schedule.h"
#include "platform/host/vga_state.h"

struct SdlHost {
  VgaState vga;
  KeyBuffer keys;
  BorderBeam border;
  RetraceSchedule schedule{};
  std::int64_t last_retrace_ns = 0;
  bool stop = false;  // the player closed the window

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;  // the prescaled picture
  int picture_width = 0, picture_height = 0;
  SDL_Texture* border_lines = nullptr;  // one texel per border line
};

SdlHost& sdl_host();

// Handles every window and keyboard event waiting: closing, fullscreen,
// breaks, and keys into the DOS buffer.
void pump_events(SdlHost& host);

// The monotonic clock every deadline is kept on, in nanoseconds.
std::int64_t monotonic_ns();

// Sleeps until the clock reads deadline_ns, spinning only for the last moment.
void sleep_until_ns(std::int64_t deadline_ns);
