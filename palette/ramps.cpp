/*
 * Derives each colour from its index alone: the quotient by 64 picks the ramp, the remainder the
 * step along it.
 */
#include "palette/ramps.h"

#include "platform/platform.h"

PaletteColour ramp_colour(std::uint8_t index) {
  const std::uint8_t i = index % 64;
  // Index 100 is step 36 of ramp 1: fall is 27 and the colour {27, 0, 36}.
  const std::uint8_t fall = 63 - i;
  switch (index / 64) {
    case 0: return {i, 0, 0};
    case 1: return {fall, 0, i};
    case 2: return {0, i, fall};
    default: return {0, fall, 0};
  }
}

void write_ramps(int first) {
  // The counter is an int because a std::uint8_t would wrap after 255 and never end the loop.
  for (int index = first; index < 256; ++index) {
    const PaletteColour c = ramp_colour(static_cast<std::uint8_t>(index));
    set_palette_entry(static_cast<std::uint8_t>(index), c.red, c.green, c.blue);
  }
}
