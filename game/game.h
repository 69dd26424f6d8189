// One game, as a value its host drives a frame at a time: start it, play
// frames until one reports the end (play_frame, game/frame_loop.h), then end
// it.
#pragma once

#include <memory>

#include "game/game_options.h"
#include "game/worm.h"
#include "palette/monster_band.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"

// Everything one run owns, from the command line to the credit line.
struct Game {
  GameOptions options;
  MonsterBand band = InitialBand;  // the band in force
  std::unique_ptr<RingTable> table;
  std::unique_ptr<ShadowBuffer> shadow;
  WormState worm;
};

// Reads the keywords, obtains the buffers, builds the ring table (still in
// text mode), switches to mode 13h and draws the palette and the wall. When a
// buffer cannot be had, says so in one line on stderr and returns false
// before the display has been touched.
bool start_game(Game& game, int argc, const char* const argv[]);

// Back to text mode, the credit line, the buffers released.
void end_game(Game& game);
