// The colour of the worm's trail, drifting as its three channels cycle with
// periods of about 58, 52 and 64 frames.
#pragma once

#include <cstdint>

#include "palette/ramps.h"

PaletteColour trail_colour(std::int32_t n);

// The three channels' 31 sin(n / period) + 31 before their truncation.
struct TrailLevels {
  double red, green, blue;
};
TrailLevels trail_levels(std::int32_t n);
