// A scripted game as the host hands it over in REPLAY.JOB: keys at set
// frames and a frame limit.
#pragma once

#include <cstdint>

#include "platform/hosts/dos/replay/replay_files.h"
#include "platform/player/scripted_keyboard.h"

struct ReplayJob {
  ReplayJobHeader header;
  ScriptedKey keys[MaxReplayKeys];
  ScriptedKeyboard keyboard;  // types keys
};

// Reads REPLAY.JOB, its keyboard ready to type; false if it is missing or
// malformed.
bool load_replay_job(ReplayJob& job);

// True once this many frames have been played, when the job sets a limit.
bool reached_frame_limit(const ReplayJob& job, std::uint64_t frames);
