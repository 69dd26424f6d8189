// A game as an animated WebP at the full 70 frames a second, lossless:
// WebP times its frames in milliseconds, fine enough for every frame.
//
// libwebp's animation encoder keeps a whole animation in memory until it is
// assembled, about 50 KB a frame, too much for a long game. So the game is
// encoded in segments of a few seconds, each by an encoder of its own; each
// assembled segment's frames go to the file at once, after the first
// segment's header, and the header's size and features are brought up to
// date at the end. Memory stays that of one segment, however long the game.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/pc/vga_state.h"
#include "platform/platform.h"

struct WebPAnimEncoder;

struct WebpRecording {
  std::FILE* file = nullptr;           // written as the game goes
  std::FILE* direct = nullptr;         // a pipe or a terminal, given the file at the end
  std::string temporary_folder;        // where file is, for a direct one
  WebPAnimEncoder* encoder = nullptr;  // the segment being encoded
  int scale = 1;
  std::int64_t frames = 0;         // frames added so far
  std::int64_t segment_start = 0;  // the first frame of the open segment
  std::uint64_t written = 0;       // bytes of the file so far
  off_t start = 0;                 // where in file the animation begins
  std::uint32_t features = 0;      // what any segment's frames use (alpha, animation)
};

// Starts an animation of 320 x 200 times scale, written to file as it goes;
// where the file cannot be rewound to complete the header at the end (a pipe,
// a terminal), written to an unnamed temporary file in $TMPDIR or /tmp and
// copied to it at the end.
bool start_webp(WebpRecording& recording, std::FILE* file, int scale, std::string& error);

// Adds the frame presented at one retrace.
bool add_webp_frame(WebpRecording& recording, const Screen& screen, const Dac& dac,
                    std::string& error);

// Writes the last segment and completes the file (the FILE stays open for
// the caller to close).
bool finish_webp(WebpRecording& recording, std::string& error);

// Releases the encoder of a recording that will not be finished; nothing if
// none is open.
void abandon_webp(WebpRecording& recording);
