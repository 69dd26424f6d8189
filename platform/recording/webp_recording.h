// A game as an animated WebP at the full 70 frames a second, lossless:
// WebP times its frames in milliseconds, fine enough for every frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/vga/vga_state.h"

struct WebPAnimEncoder;

struct WebpRecording {
  WebPAnimEncoder* encoder = nullptr;
  int scale = 1;
  std::int64_t frames = 0;
};

bool start_webp(WebpRecording& recording, int scale, std::string& error);

// Adds the frame presented at one retrace.
bool add_webp_frame(WebpRecording& recording, const Screen& screen, const Dac& dac, std::string& error);

// Encodes the animation into file and releases the encoder.
bool finish_webp(WebpRecording& recording, std::FILE* file, std::string& error);

// Releases the encoder of a recording that will not be finished; nothing if
// none is open.
void abandon_webp(WebpRecording& recording);
