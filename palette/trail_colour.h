// The colour of the worm's trail, drifting as its three channels cycle with
// periods of about 58, 52 and 64 frames.
#pragma once

#include <cstdint>

#include "palette/ramps.h"

PaletteColour trail_colour(std::int32_t n);
