// The game's own copy of what it last wrote to each pixel. Every decision is
// taken from it, never from the Screen, which is written but not read.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// 255 on the wall, 254 on the trail, 0 in the interior before the first
// frame, otherwise what the compositor last wrote there. Its rows start on
// cache lines, as the Screen's do.
struct alignas(64) ShadowBuffer {
  std::uint8_t pixels[ScreenSize];
};
