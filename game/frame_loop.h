// The game itself: one iteration per displayed frame.
#pragma once

#include "game/game.h"

// One iteration of the game, from the collision test to the retrace. Returns
// false, doing nothing more, once the game has ended: Esc was read in the
// previous iteration, or the collision test finds the worm dead. The Esc
// iteration is carried out in full.
bool play_frame(Game& game);

// Plays frames until the game has ended: Esc has been read, the worm has run
// into the wall, its trail or the band, or the host asks to stop.
void run_frame_loop(Game& game);
