// A game as an animated GIF: each kept frame with its own 256-colour table,
// the frame's DAC, so the recording is lossless. GIF delays are hundredths of
// a second and browsers slow down any under 2, so at 70 frames a second only
// every K-th frame is kept and the delays, 2 or 3 hundredths for K = 2, keep
// the real elapsed time.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/vga_state.h"
#include "platform/platform.h"

struct GifRecording {
  GifFileType* gif = nullptr;
  int scale = 1;
  int height = 0;  // ScreenHeight times scale, or with aspect 240 times scale
  int every = 2;
  std::int64_t kept = 0;  // frames written so far
  std::vector<GifPixelType> row;
};

// Starts a looping GIF of 320 x 200 times scale, or with aspect of 320 x 240
// times scale, the monitor's 4:3 shape: rows repeated by nearest sampling, so
// that each frame keeps its 256 colours. False, with the reason, when giflib
// fails.
bool start_gif(GifRecording& recording, std::FILE* file, int scale, int every, std::string& error,
               bool aspect = false);

// Offers the frame presented at retrace number shown of the recording (0 for
// its first); the recording keeps every every-th from the first on.
bool add_gif_frame(GifRecording& recording, std::int64_t shown, const Screen& screen,
                   const Dac& dac, std::string& error);

// Finishes the file (the FILE stays open for the caller to close).
bool finish_gif(GifRecording& recording, std::string& error);

// Lets go of a recording that will not be finished, writing nothing more to
// its file, which may be closed already; nothing if none is open.
void abandon_gif(GifRecording& recording);

// The delay of kept frame k, in hundredths: the time from its start to the
// next kept frame's, both rounded, so the rounding never adds up.
int gif_delay(std::int64_t kept, int every);
