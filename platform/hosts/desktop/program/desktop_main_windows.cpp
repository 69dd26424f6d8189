// The game on Windows. Started from Explorer with no word, it has no
// console to print its credit line on: it opens on its title card then, as
// the menu's entry starts it on Linux, and the text screen after the game
// shows the credit line.
#include "game/run_game.h"
#include "platform/hosts/desktop/program/desktop_program.h"
#include "platform/output/standard_streams.h"

int main(int argc, char* argv[]) {
  const bool seen = ready_standard_streams();
  if (argc == 1 && !seen) {
    char title_card[] = "--title-card";
    char* words[] = {argv[0], title_card, nullptr};
    return run_desktop_program(2, words, run_game);
  }
  return run_desktop_program(argc, argv, run_game);
}
