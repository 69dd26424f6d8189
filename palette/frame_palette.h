// The palette refresh of every frame.
#pragma once

#include <cstdint>

#include "palette/monster_band.h"

// Reloads entries 1 to 255 (entry 0 belongs to the border), paints the band
// in force white (none with "nomonster") and sets the trail colour and wall
// grey of frame counter n. 261 entry writes, 257 with "nomonster".
void update_frame_palette(std::int32_t n, bool nomonster, const MonsterBand& band);
