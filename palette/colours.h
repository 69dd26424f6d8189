// The two pixel values the plasma never produces, reserved by role.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t WallColour = 255;
inline constexpr std::uint8_t TrailColour = 254;
