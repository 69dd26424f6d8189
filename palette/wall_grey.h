// The wall's pulse: a grey that steps every 5 frames from 49 down to black
// and back, a cycle of 75 frames.
#pragma once

#include <cstdint>

std::uint8_t wall_grey(std::int32_t n);
