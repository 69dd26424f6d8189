// The palette refresh of every frame.
#pragma once

#include <cstdint>

#include "game/game_options.h"
#include "palette/monster_band.h"

// Reloads entries 1 to 255 (entry 0 belongs to the border), paints the band
// in force white, sets the frame's trail colour and wall grey, then leaves in
// band the band for frame counter n. 261 entry writes, 257 with "nomonster".
void update_frame_palette(std::int32_t n, const GameOptions& options, MonsterBand& band);
