/*
 * Derives the trail's colour from the frame counter alone: three sine levels, each then truncated
 * to a 6-bit DAC intensity.
 */
#include "palette/trail_colour.h"

#include <cmath>

namespace {

// sin() * 31 + 31 is never negative, so truncation is the floor.
std::uint8_t channel(double level) { return static_cast<std::uint8_t>(static_cast<int>(level)); }

// Stays within 0-62, inside the DAC's range; f = 0 gives 31.
double level(double f, double divisor) { return std::sin(f / divisor) * 31.0 + 31.0; }

}  // namespace

TrailLevels trail_levels(std::int32_t n) {
  const double f = static_cast<double>(n);
  return {level(f, 9.3), level(f, 8.2), level(f, 10.1)};
}

PaletteColour trail_colour(std::int32_t n) {
  const TrailLevels levels = trail_levels(n);
  return {channel(levels.red), channel(levels.green), channel(levels.blue)};
}
