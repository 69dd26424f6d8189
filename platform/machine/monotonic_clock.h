// The clock every host's deadlines are kept on: monotonic, in nanoseconds.
#pragma once

#include <chrono>
#include <cstdint>

inline std::int64_t monotonic_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
