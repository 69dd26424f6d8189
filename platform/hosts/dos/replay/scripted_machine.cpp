#include "platform/hosts/dos/replay/scripted_machine.h"

#include "platform/hosts/dos/dac.h"
#include "platform/platform.h"

namespace {

struct ScriptedMachine {
  ReplayJob job;
  std::uint32_t read = 0;  // keys the game has read, of those typed
  std::uint64_t retraces = 0;
  std::uint32_t palette_writes = 0;
};

ScriptedMachine machine;

// Every key of the iterations up to this frame counter waits to be read.
void type_keys_for(std::uint64_t frame) {
  while (next_key_due(machine.job, frame)) {
  }
}

}  // namespace

ReplayJob& scripted_job() { return machine.job; }

std::uint32_t palette_write_count() { return machine.palette_writes; }

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  load_dac_entry(index, red, green, blue);
  ++machine.palette_writes;
}

// No byte depends on when the beam is where: the replay runs flat out.
void wait_vertical_retrace() {
  ++machine.retraces;
  type_keys_for(machine.retraces);
}

int key_available() {
  type_keys_for(machine.retraces);
  return machine.read < machine.job.typed ? 1 : 0;
}

int read_key() {
  if (machine.read == machine.job.typed) return 0;
  return static_cast<int>(machine.job.keys[machine.read++].code & 0xFF);
}
