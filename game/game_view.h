// A read-only look at the game in progress, for host tools that watch or
// steer from outside the rules: a replay's trace, an autopilot, a fuzzer.
// The game itself never reads it.
#pragma once

#include "game/game_options.h"
#include "game/worm.h"
#include "palette/monster_band.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"

struct GameView {
  const GameOptions* options;
  const RingTable* table;
  const ShadowBuffer* shadow;
  const MonsterBand* band;  // the band in force
  const WormState* worm;
};

// The state run_game owns, from the moment the worm is placed until the
// buffers are released; null at any other time.
const GameView* game_in_progress();

// Called by run_game only.
void publish_game_view(const GameView* view);
