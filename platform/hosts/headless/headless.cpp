/*
 * Plays the platform's part in memory: one static machine holds the VGA, keys, output and counters
 * that the platform calls change and the headless calls report. A retrace wait is the clock,
 * advancing the count, copying the DAC and typing the keys then due. The machine outlives a game,
 * so a fresh start needs headless_reset.
 */
#include "platform/hosts/headless/headless.h"

#include <deque>

#include "platform/pc/dos_line_ends.h"
#include "platform/platform.h"
#include "platform/player/scripted_keyboard.h"

namespace {

struct HeadlessMachine {
  VgaState vga;
  // The DAC as copied at the latest retrace; later palette writes show here only after the next
  // one.
  Dac retrace_dac{};
  std::vector<int> mode_switches;
  ScriptedKeyboard script;
  // Holds the codes queued by hand; the script's keys are kept apart in script.
  std::deque<std::uint8_t> keyboard;
  std::string output;
  RetraceCount retraces;
  std::uint64_t palette_writes = 0;
};

HeadlessMachine machine;

}  // namespace

// Also drops the script and zeroes the counters. References handed out earlier stay valid but show
// the new machine's contents.
void headless_reset() { machine = HeadlessMachine{}; }

void headless_type_script(const ScriptedKey* keys, std::size_t count) {
  machine.script = {keys, static_cast<std::uint32_t>(count)};
  // Keys already due at the current count need not wait for another retrace.
  type_due_keys(machine.script, machine.retraces);
}

void headless_queue_key(std::uint8_t code) { machine.keyboard.push_back(code); }

std::size_t headless_keys_waiting() {
  // Keys of the script count once typed, not while still to come: 5 typed, 3 read and 2 queued by
  // hand give 4.
  return machine.script.typed - machine.script.read + machine.keyboard.size();
}

int headless_video_mode() { return machine.vga.mode; }

const std::vector<int>& headless_mode_switches() { return machine.mode_switches; }

const Dac& headless_dac() { return machine.vga.dac; }

const Dac& headless_retrace_dac() { return machine.retrace_dac; }

std::uint64_t headless_retrace_count() { return machine.retraces.passed; }

std::uint64_t headless_palette_write_count() { return machine.palette_writes; }

const std::string& headless_output() { return machine.output; }

Screen& screen() { return machine.vga.screen; }

void set_video_mode(int mode) {
  machine.vga.mode = mode;
  // A switch to the mode already set is recorded too.
  machine.mode_switches.push_back(mode);
  // The screen is cleared, while the DAC keeps its colors.
  machine.vga.screen = Screen{};
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  load_dac_entry(machine.vga, index, red, green, blue);
  ++machine.palette_writes;
}

void wait_vertical_retrace() {
  count_retrace(machine.retraces);
  // Palette writes made before this wait are in the copy, as they would be on the frame about to
  // be drawn.
  machine.retrace_dac = machine.vga.dac;
  type_due_keys(machine.script, machine.retraces);
}

int key_available() { return headless_keys_waiting() > 0 ? 1 : 0; }

int read_key() {
  // The script comes first, so a code queued by hand waits until its typed keys are read.
  if (scripted_key_waiting(machine.script)) return read_scripted_key(machine.script);
  // No key will ever arrive on its own here, so waiting would be forever.
  if (machine.keyboard.empty()) return 0;
  const std::uint8_t code = machine.keyboard.front();
  machine.keyboard.pop_front();
  return code;
}

void print_text(const char* text) { machine.output += with_dos_line_ends(text); }

// A tool that wants fewer frames stops playing them.
bool stop_requested() { return false; }
