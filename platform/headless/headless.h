// The null display: a VGA, a keyboard and a console in memory, for tests and
// tools. Nothing sleeps: time passes only as retraces are counted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The DAC's 256 entries, red, green, blue each, as the game wrote them
// (6-bit values; a write past 63 is kept as it came, so tests can see it).
using Dac = std::array<std::array<std::uint8_t, 3>, 256>;

// Points where a tool can look at the game or feed it keys.
struct HeadlessHooks {
  std::function<void()> at_retrace;              // a retrace has begun and been counted
  std::function<void()> at_key_poll;             // the game asks whether a key waits
  std::function<void(int mode)> at_mode_switch;  // before the switch clears the picture
};

// A machine just switched on: text mode, a blank screen, a black DAC, nothing
// queued or printed, no frame limit, no hooks.
void headless_reset();

void headless_set_hooks(HeadlessHooks hooks);

// From this many retraces on, stop_requested() answers true.
void headless_set_frame_limit(std::optional<std::uint64_t> retraces);

void headless_queue_key(std::uint8_t code);
std::size_t headless_keys_waiting();

int headless_video_mode();
const Dac& headless_dac();
std::uint64_t headless_retrace_count();
std::uint64_t headless_palette_write_count();

// Everything the game printed, line feeds already sent as CR LF.
const std::string& headless_output();
