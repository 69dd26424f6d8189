// Where the three plasma layers lie on the ring table in each frame.
#pragma once

#include <cstdint>

// For each layer, the ring table index shown at interior pixel (1, 1):
// row * 640 + column, row 0-200 and column 0-320, so every 318 x 198 window
// stays inside the table.
struct LayerOffsets {
  std::int32_t offset[3];
};

// Each layer's row and column swing sinusoidally with the frame counter, with
// periods of half a minute, or four to seven times faster with "nomonster".
// A pure function of its inputs, defined for every frame counter value.
LayerOffsets compute_layer_offsets(std::int32_t frame, bool nomonster);

// Each layer's column (0-320) and row (0-200) as the sines give them, before
// their truncation to the offsets.
struct LayerPlaces {
  double column[3];
  double row[3];
};
LayerPlaces layer_places(std::int32_t frame, bool nomonster);
