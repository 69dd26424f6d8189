// What a game left as it ended, taken before the switch back to text mode
// clears the picture: what the replay tool, the page and the DOS replay all
// report of a game. The DOS replay hands it over as it lies in memory, so its
// layout is the same on the host and in DOS.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game.h"
#include "platform/pc/vga_state.h"

struct FinalState {
  WormState worm;
  MonsterBand band;
  std::int32_t mode;                        // the video mode the game was in
  alignas(8) std::uint64_t palette_writes;  // every DAC entry the game loaded
  Screen screen;
  ShadowBuffer shadow;
  Dac dac;
};

static_assert(offsetof(FinalState, palette_writes) == 24 && offsetof(FinalState, screen) == 64 &&
                  sizeof(FinalState) == 128832,
              "the same layout on the host and in DOS");

// Takes the state now, with the DAC, the mode and the count of palette writes
// as the host keeps them.
void take_final_state(FinalState& state, const Game& game, const Dac& dac, int mode,
                      std::uint64_t palette_writes);

// How the game ended: "esc", "collision", or "limit" when the host stopped it
// first.
const char* end_reason(const WormState& worm);
