// The one-pixel wall around the playfield.
#pragma once

#include "plasma/shadow_buffer.h"
#include "platform/platform.h"

// Writes WallColour to the outermost rows and columns of both buffers, row by
// row from the top. Nothing draws there again, so the wall stays for the game.
void draw_wall(Screen& screen, ShadowBuffer& shadow);
