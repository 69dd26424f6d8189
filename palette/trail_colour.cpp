#include "palette/trail_colour.h"

#include <cmath>

namespace {

std::uint8_t channel(double f, double divisor) {
  // sin() * 31 + 31 is never negative, so truncation is the floor.
  return static_cast<std::uint8_t>(static_cast<int>(std::sin(f / divisor) * 31.0 + 31.0));
}

}  // namespace

PaletteColour trail_colour(std::int32_t n) {
  const double f = static_cast<double>(n);
  return {channel(f, 9.3), channel(f, 8.2), channel(f, 10.1)};
}
