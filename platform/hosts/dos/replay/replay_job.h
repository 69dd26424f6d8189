// A scripted game as the host hands it over in REPLAY.JOB: keys at set
// frames and a frame limit.
#pragma once

#include <cstdint>

#include "platform/hosts/dos/replay/replay_files.h"

struct ReplayJob {
  ReplayJobHeader header;
  ReplayJobKey keys[MaxReplayKeys];
  std::uint32_t typed = 0;  // keys handed to the keyboard so far
};

// Reads REPLAY.JOB; false if it is missing or malformed.
bool load_replay_job(ReplayJob& job);

// True once this many frames have been played, when the job sets a limit.
bool reached_frame_limit(const ReplayJob& job, std::uint64_t frames);

// The next key due by the iteration with this frame counter, or null; each
// is handed out once.
const ReplayJobKey* next_key_due(ReplayJob& job, std::uint64_t frame);
