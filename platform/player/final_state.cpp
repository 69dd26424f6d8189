/*
 * Copies the game's state by value, the shadow buffer's contents included, so game.shadow must not
 * be null.
 */
#include "platform/player/final_state.h"

#include "platform/platform.h"

void take_final_state(FinalState& state, const Game& game, const Dac& dac, int mode,
                      std::uint64_t palette_writes) {
  state.worm = game.worm;
  state.band = game.band;
  state.mode = mode;
  state.palette_writes = palette_writes;
  state.screen = screen();
  state.shadow = *game.shadow;
  state.dac = dac;
}

const char* end_reason(const WormState& worm) {
  // Esc is tested first, so it is reported even when game_over is set too.
  if (worm.last_key == EscKey) return "esc";
  if (worm.game_over) return "collision";
  return "limit";
}
