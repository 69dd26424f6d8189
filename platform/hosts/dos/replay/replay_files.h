// The files through which the host hands a scripted game to the DOS replay
// and reads back what it left. Both sides are little-endian and lay these out
// alike.
#pragma once

#include <cstdint>

inline constexpr const char* ReplayJobFile = "REPLAY.JOB";
inline constexpr const char* ReplayResultFile = "REPLAY.OUT";

// REPLAY.JOB: this header, then key_count ReplayJobKeys, in frame order.
struct ReplayJobHeader {
  char magic[4];
  std::uint32_t key_count;
  std::uint32_t has_frame_limit;
  std::uint32_t frame_limit_low, frame_limit_high;  // iterations the game may complete
};
inline constexpr char ReplayJobMagic[4] = {'P', 'W', 'J', '1'};

struct ReplayJobKey {
  std::int32_t frame;  // queued as the iteration with this frame counter starts
  std::uint32_t code;
};

// The most keys a job may hold.
inline constexpr std::uint32_t MaxReplayKeys = 8192;

// REPLAY.OUT: when the game reached its frame loop, ReplayResultMagic and
// the game's FinalState; then, always, the exit status as a 32-bit integer.
inline constexpr char ReplayResultMagic[4] = {'P', 'W', 'R', '2'};

static_assert(sizeof(ReplayJobHeader) == 20 && sizeof(ReplayJobKey) == 8,
              "the same layout on the host and in DOS");
