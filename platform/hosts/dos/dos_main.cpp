// The game as DOS starts it.
#include "game/run_game.h"
#include "platform/hosts/dos/runtime/program_start.h"

extern "C" int dos_main() {
  run_static_constructors();
  static CommandLine line;
  read_command_line(line);
  return run_game(line.argc, line.argv);
}
