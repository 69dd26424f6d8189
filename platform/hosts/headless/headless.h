// The null display: a VGA, a keyboard and a console in memory, for tests and
// tools. Nothing sleeps: time passes only as retraces are counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/vga_state.h"
#include "platform/player/scripted_key.h"

// A machine just switched on: text mode, a blank screen, a black DAC, nothing
// queued or printed.
void headless_reset();

// Types a key script at its frames, as the retraces come: the keys of frame
// 0 at once. The keys, in frame order, must outlive the game.
void headless_type_script(const ScriptedKey* keys, std::size_t count);

// A code typed by hand, as the player types it: into the BIOS buffer, read
// in its turn among the script's keys.
void headless_queue_key(std::uint8_t code);
std::size_t headless_keys_waiting();

int headless_video_mode();
// Every mode the game has switched to, in order.
const std::vector<int>& headless_mode_switches();
const Dac& headless_dac();
// The DAC as it stood when the latest retrace began: the one the beam draws
// that frame's picture with.
const Dac& headless_retrace_dac();
std::uint64_t headless_retrace_count();
std::uint64_t headless_palette_write_count();

// Everything the game printed, line feeds already sent as CR LF.
const std::string& headless_output();
