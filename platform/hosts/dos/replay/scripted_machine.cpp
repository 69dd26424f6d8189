/*
 * Takes the place of the palette, retrace and keyboard calls during a replay, all of them working
 * on one static machine. Each retrace wait advances the count that decides which of the job's keys
 * are due, and read_key takes them from the same keyboard.
 */
#include "platform/hosts/dos/replay/scripted_machine.h"

#include "platform/hosts/dos/dac.h"
#include "platform/platform.h"

namespace {

struct ScriptedMachine {
  ReplayJob job;
  RetraceCount retraces;
  std::uint32_t palette_writes = 0;
};

ScriptedMachine machine;

}  // namespace

ReplayJob& scripted_job() { return machine.job; }

std::uint32_t palette_write_count() { return machine.palette_writes; }

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  update_dac_entry(index, red, green, blue);
  // Counts calls, whether or not the color differs from the one before.
  ++machine.palette_writes;
}

// No byte depends on when the beam is where: the replay runs flat out.
void wait_vertical_retrace() {
  count_retrace(machine.retraces);
  type_due_keys(machine.job.keyboard, machine.retraces);
}

int key_available() {
  // Typing here as well lets a poll made before the first retrace wait see keys already due.
  type_due_keys(machine.job.keyboard, machine.retraces);
  return scripted_key_waiting(machine.job.keyboard) ? 1 : 0;
}

int read_key() { return read_scripted_key(machine.job.keyboard); }
