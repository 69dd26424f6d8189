/*
 * Runs one game; a failed start returns before end_game, as the display is still in text mode.
 */
#include "game/run_game.h"

#include "game/frame_loop.h"
#include "game/game.h"

int run_game(int argc, const char* const argv[]) {
  Game game;
  if (!start_game(game, argc, argv)) return 1;
  run_frame_loop(game);
  end_game(game);
  return 0;
}
