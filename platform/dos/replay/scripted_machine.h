// The DOS replay's keyboard and clock: keys typed by a script at set frames,
// retraces counted instead of waited for.
#pragma once

#include <cstdint>

#include "platform/dos/replay/replay_files.h"

// Reads REPLAY.JOB; false if it is missing or malformed.
bool load_replay_job();

// True once this many frames have been played, when the job sets a limit.
bool reached_frame_limit(std::uint64_t frames);

// Palette writes so far, as the game made them.
std::uint32_t palette_write_count();
