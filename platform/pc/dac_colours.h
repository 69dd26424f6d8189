// The DAC's 6-bit intensities as today's 8-bit colour channels.
#pragma once

#include <cstdint>

// 0-63 spread over 0-255 so that 63 is full white: v << 2 | v >> 4.
constexpr std::uint8_t expand_dac_value(std::uint8_t v) {
  return static_cast<std::uint8_t>((v & 63) << 2 | (v & 63) >> 4);
}

// A DAC entry as a 32-bit ARGB8888 pixel, alpha opaque.
constexpr std::uint32_t dac_to_argb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | std::uint32_t{expand_dac_value(red)} << 16 |
         std::uint32_t{expand_dac_value(green)} << 8 | expand_dac_value(blue);
}

// The same as a canvas's ImageData holds it: red, green, blue, alpha in
// memory order, which a little-endian 32-bit word reads as ABGR.
constexpr std::uint32_t dac_to_abgr(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | std::uint32_t{expand_dac_value(blue)} << 16 |
         std::uint32_t{expand_dac_value(green)} << 8 | expand_dac_value(red);
}
