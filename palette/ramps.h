// The four 64-entry colour ramps that colour the plasma: black to red, red to
// blue, blue to green, green to black, a closed loop of 256 colours.
#pragma once

#include <cstdint>

struct PaletteColour {
  std::uint8_t red, green, blue;  // 6-bit DAC intensities, 0-63
};

// The ramp colour of palette entry index.
PaletteColour ramp_colour(std::uint8_t index);

// Loads the ramp colours into entries first to 255, in ascending order.
void write_ramps(int first);
