// The DOS replay's keyboard and clock: keys typed by the job's script at its
// frames, retraces counted instead of waited for.
#pragma once

#include <cstdint>

#include "platform/hosts/dos/replay/replay_job.h"

// The job whose keys the keyboard types; loaded before the game starts.
ReplayJob& scripted_job();

// Palette writes so far, as the game made them.
std::uint32_t palette_write_count();
