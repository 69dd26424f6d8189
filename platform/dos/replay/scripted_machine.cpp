/*
 * Plays a job file's keys to the game from one static machine. load_replay_job comes first and
 * releases the keys of frame 0; each retrace wait then advances a counter and releases the keys
 * now due, which read_key hands out in file order. Palette writes still reach the DAC and are
 * counted on the way.
 */
#include "platform/dos/replay/scripted_machine.h"

#include "platform/dos/dos_services.h"
#include "platform/dos/vga.h"
#include "platform/platform.h"

namespace {

struct ScriptedMachine {
  ReplayJobHeader job;
  ReplayJobKey keys[MaxReplayKeys];
  std::uint32_t typed = 0;  // keys queued so far
  std::uint32_t read = 0;   // keys the game has read
  std::uint64_t retraces = 0;
  std::uint32_t palette_writes = 0;
};

ScriptedMachine machine;

// Widened before the shift, so the high half survives: high 1 and low 5 give 4294967301.
std::uint64_t frame_limit() {
  return static_cast<std::uint64_t>(machine.job.frame_limit_high) << 32 | machine.job.frame_limit_low;
}

// The keys of every iteration up to this frame counter wait in the buffer.
void type_keys_for(std::uint64_t frame) {
  // Stops at the first key not yet due, so the keys must be in frame order: one for frame 5 stored
  // behind one for frame 9 waits until 9.
  while (machine.typed < machine.job.key_count &&
         static_cast<std::uint64_t>(machine.keys[machine.typed].frame) <= frame) {
    ++machine.typed;
  }
}

bool read_exactly(int handle, void* data, std::uint32_t size) {
  return dos_read(handle, data, size) == static_cast<int>(size);
}

}  // namespace

bool load_replay_job() {
  const int handle = dos_open_file(ReplayJobFile);
  if (handle < 0) return false;
  // The key count is checked before any key is read, which keeps the loop below inside the array.
  bool ok = read_exactly(handle, &machine.job, sizeof machine.job) &&
            __builtin_memcmp(machine.job.magic, ReplayJobMagic, 4) == 0 && machine.job.key_count <= MaxReplayKeys;
  for (std::uint32_t i = 0; ok && i < machine.job.key_count; ++i) {
    ok = read_exactly(handle, &machine.keys[i], sizeof machine.keys[i]);
  }
  dos_close_file(handle);
  type_keys_for(0);
  return ok;
}

std::uint32_t palette_write_count() { return machine.palette_writes; }

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  write_dac_entry(index, red, green, blue);
  ++machine.palette_writes;
}

// No byte depends on when the beam is where: the replay runs flat out.
void wait_vertical_retrace() {
  // Counted first, so the first wait releases the keys of frame 1.
  ++machine.retraces;
  type_keys_for(machine.retraces);
}

int key_available() { return machine.read < machine.typed ? 1 : 0; }

// Answers 0 at once when no key waits, instead of blocking.
int read_key() {
  if (machine.read == machine.typed) return 0;
  return static_cast<int>(machine.keys[machine.read++].code & 0xFF);
}

bool reached_frame_limit(std::uint64_t frames) { return machine.job.has_frame_limit && frames >= frame_limit(); }
