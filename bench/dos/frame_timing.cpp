// PWTIME.COM: the game on the real machine, timed. It plays REPLAY.JOB's
// keys through the BIOS keyboard buffer, so DOS reads them as typed, waits for
// every retrace as the game does, and writes TIMING.OUT: for each frame, the
// PIT ticks (1,193,182 a second) from the end of one retrace wait to the
// start of the next, and from one retrace to the next. The PIT's count goes
// round every 55 ms, so a frame longer than that is told by RUN.OUT: the
// BIOS clock's ticks (65,536 PIT ticks each) at the first retrace and at the
// last, two 32-bit words.
#include <cstdio>

#include "game/frame_loop.h"
#include "game/game.h"
#include "platform/hosts/dos/ports.h"
#include "platform/hosts/dos/replay/replay_job.h"
#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/hosts/dos/runtime/program_start.h"
#include "platform/hosts/dos/runtime/real_mode.h"
#include "platform/hosts/dos/vga.h"
#include "platform/platform.h"

namespace {

struct FrameTiming {
  std::uint16_t work;    // ticks the frame's work took
  std::uint16_t period;  // ticks since the previous retrace
};

constexpr int MaxFrames = 16384;

ReplayJob job;
RetraceCount retraces;
FrameTiming timings[MaxFrames];
int frames = 0;
std::uint16_t last_retrace = 0;

std::uint32_t bios_ticks() {
  constexpr std::uint32_t BiosTickCount = 0x46C;
  return *at_linear_address<volatile std::uint32_t>(BiosTickCount);
}

// PIT channel 2, gated on with the speaker off, counting down from 65536
// over and over: 55 ms a round, enough for three frames.
void start_pit_clock() {
  write_port(0x61, static_cast<std::uint8_t>((read_port(0x61) & 0xFC) | 0x01));
  write_port(0x43, 0xB4);  // channel 2, low then high byte, mode 2
  write_port(0x42, 0);
  write_port(0x42, 0);
}

std::uint16_t pit_clock() {
  write_port(0x43, 0x80);  // latch channel 2
  const std::uint8_t low = read_port(0x42);
  return static_cast<std::uint16_t>(low | read_port(0x42) << 8);
}

// INT 16h function 05h puts a key in the BIOS buffer as if it were typed.
void type_key(std::uint8_t code) {
  RealModeRegisters registers{};
  registers.eax = 0x0500;
  registers.ecx = code;
  dos_real_interrupt(0x16, &registers);
}

// The job's keys whose frame has come, into the BIOS buffer.
void type_due_job_keys() {
  const std::uint32_t first = job.keyboard.typed;
  type_due_keys(job.keyboard, retraces);
  for (std::uint32_t i = first; i < job.keyboard.typed; ++i) type_key(job.keys[i].code);
}

}  // namespace

// Stands in for the backend's own wait, which it then does.
void wait_vertical_retrace() {
  const std::uint16_t work_done = pit_clock();
  wait_for_next_retrace();
  const std::uint16_t retrace = pit_clock();
  if (frames < MaxFrames) {
    timings[frames++] = {static_cast<std::uint16_t>(last_retrace - work_done),
                         static_cast<std::uint16_t>(last_retrace - retrace)};
  }
  last_retrace = retrace;
  count_retrace(retraces);
  type_due_job_keys();
}

extern "C" int dos_main() {
  run_static_constructors();
  if (!load_replay_job(job)) {
    std::fputs("pwtime: no readable REPLAY.JOB here\n", stderr);
    return 3;
  }
  static CommandLine line;
  read_command_line(line);
  Game game;
  if (!start_game(game, line.argc, line.argv)) return 1;
  start_pit_clock();
  type_due_job_keys();
  wait_for_next_retrace();
  last_retrace = pit_clock();
  std::uint32_t clock[2] = {bios_ticks(), 0};
  for (std::uint64_t played = 0; !reached_frame_limit(job, played) && play_frame(game); ++played) {
  }
  clock[1] = bios_ticks();
  end_game(game);
  const int file = dos_create_file("TIMING.OUT");
  if (file < 0 || !dos_write(file, timings, sizeof timings[0] * static_cast<unsigned>(frames)))
    return 3;
  dos_close_file(file);
  const int run = dos_create_file("RUN.OUT");
  if (run < 0 || !dos_write(run, clock, sizeof clock)) return 3;
  dos_close_file(run);
  return 0;
}
