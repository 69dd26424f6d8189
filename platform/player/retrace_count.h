// The retraces a game has waited for, as each host counts them: after n of
// them the game is in the iteration whose frame counter is n, wrapped past
// 2147483647 as the game's own counter is. Key scripts and the key log time
// their keys by it, so a key typed for a frame meets the same iteration on
// every host.
#pragma once

#include <cstdint>

struct RetraceCount {
  std::uint64_t passed = 0;
};

inline void count_retrace(RetraceCount& count) { ++count.passed; }

// The frame counter of the iteration under way.
inline std::int32_t frame_under_way(const RetraceCount& count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(count.passed));
}
