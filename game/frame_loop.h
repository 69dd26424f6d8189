// The game itself: one iteration per displayed frame.
#pragma once

#include "game/game_options.h"
#include "game/worm.h"
#include "palette/monster_band.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"

// Runs until Esc has been read, the worm has run into the wall, its trail or
// the band, or the host asks to stop. The Esc iteration is carried out in
// full; a collision ends the game before anything else of its iteration.
void run_frame_loop(const GameOptions& options, const RingTable& table, ShadowBuffer& shadow,
                    MonsterBand& band, WormState& worm);
