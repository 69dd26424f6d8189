// The game itself: one iteration per displayed frame.
#pragma once

#include "game/game.h"

// Plays frames until the game has ended: Esc has been read, the worm has run
// into the wall, its trail or the band, or the host asks to stop.
void run_frame_loop(Game& game);
