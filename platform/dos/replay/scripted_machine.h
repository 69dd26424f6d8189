// The DOS replay's keyboard and clock: keys typed by a script at set frames,
// retraces counted instead of waited for, and a frame limit.
#pragma once

#include <cstdint>

#include "platform/dos/replay/replay_files.h"

// Reads REPLAY.JOB; false if it is missing or malformed.
bool load_replay_job();

// Palette writes so far, as the game made them.
std::uint32_t palette_write_count();

// Called when the game switches the display, before the switch.
void at_video_mode_switch(int mode);
