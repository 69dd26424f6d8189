// The DOS replay: one game played from REPLAY.JOB on the real VGA, its last
// frame and exit status left in REPLAY.OUT for the host to compare.
#include <cstdio>

#include "game/frame_loop.h"
#include "game/game.h"
#include "platform/hosts/dos/replay/scripted_machine.h"
#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/hosts/dos/runtime/program_start.h"
#include "platform/hosts/dos/vga.h"
#include "platform/platform.h"
#include "platform/player/final_state.h"

namespace {

int result_file = -1;

// What the frame loop left, before the switch back to text mode clears it.
void write_final_state(const Game& game) {
  static Dac dac;
  read_dac(dac);
  static FinalState state;
  take_final_state(state, game, dac, bios_video_mode(), palette_write_count());
  dos_write(result_file, ReplayResultMagic, sizeof ReplayResultMagic);
  dos_write(result_file, &state, sizeof state);
}

}  // namespace

// The native replay's loop: frames up to the limit, keys typed at each retrace.
int play_scripted_game(const CommandLine& line) {
  Game game;
  if (!start_game(game, line.argc, line.argv)) return 1;
  for (std::uint64_t frames = 0; !reached_frame_limit(scripted_job(), frames) && play_frame(game);
       ++frames) {
  }
  write_final_state(game);
  end_game(game);
  return 0;
}

extern "C" int dos_main() {
  run_static_constructors();
  if (!load_replay_job(scripted_job())) {
    std::fputs("pwreplay: no readable REPLAY.JOB here\n", stderr);
    return 3;
  }
  result_file = dos_create_file(ReplayResultFile);
  if (result_file < 0) {
    std::fputs("pwreplay: cannot create REPLAY.OUT\n", stderr);
    return 3;
  }
  static CommandLine line;
  read_command_line(line);
  const std::int32_t status = play_scripted_game(line);
  dos_write(result_file, &status, sizeof status);
  dos_close_file(result_file);
  return status;
}
