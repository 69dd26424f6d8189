// The frame counter, the animation's only clock, is a 32-bit register: past
// 2147483647 it wraps to -2147483648. Inline, so that the hosts and tools
// count iterations as the game does.
#pragma once

#include <cstdint>

inline std::int32_t next_frame(std::int32_t frame) {
  // Unsigned arithmetic wraps by definition, and since C++20 the conversion
  // back to signed does too.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) + 1u);
}

// The counter of the iteration before: the one just completed, once the
// game's own has moved on.
inline std::int32_t previous_frame(std::int32_t frame) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) - 1u);
}
