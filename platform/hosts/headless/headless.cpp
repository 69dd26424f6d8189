// The null display: the PC in memory, and nothing more. The smallest host,
// and the model for a new one: its clock is the retraces (the game's work
// takes no time), its screen is the DAC kept at each retrace, and its only
// input is what the test or the tool types. Nothing sleeps.
#include "platform/hosts/headless/headless.h"

#include "platform/machine/pc_host.h"

namespace {

// The DAC as it stood when the latest retrace began.
Dac retrace_dac{};

}  // namespace

void headless_reset() {
  restart_pc();
  retrace_dac = {};
}

void headless_type_script(const ScriptedKey* keys, std::size_t count) {
  attach_key_script(the_pc().keyboard, keys, count, KeysRead::All);
}

void headless_queue_key(std::uint8_t code) { type_player_keystroke(the_pc().keyboard, {code, 0}); }

std::size_t headless_keys_waiting() { return keys_waiting(the_pc().keyboard); }

int headless_video_mode() { return the_pc().monitor.vga.mode; }

const std::vector<int>& headless_mode_switches() { return the_pc().mode_switches; }

const Dac& headless_dac() { return the_pc().monitor.vga.dac; }

const Dac& headless_retrace_dac() { return retrace_dac; }

std::uint64_t headless_retrace_count() { return retraces_passed(the_pc()); }

std::uint64_t headless_palette_write_count() { return the_pc().palette_writes; }

const std::string& headless_output() { return the_pc().printed; }

std::int64_t host_clock_ns(Pc& pc) { return pc.monitor.last_retrace_ns; }

void host_switch_mode(Pc&, int) {}

void host_show_retrace(Pc& pc, std::int64_t) { retrace_dac = pc.monitor.vga.dac; }

std::int64_t host_wait_for_retrace(Pc&, std::int64_t retrace_ns) { return retrace_ns; }

void host_take_input(Pc&) {}

// No key will ever arrive on its own here, so waiting would be forever.
bool host_wait_for_input(Pc&) { return false; }

void host_print(Pc&, const std::string&) {}
