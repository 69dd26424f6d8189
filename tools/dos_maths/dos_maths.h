// The game's maths compiled a second time, natively, over the DOS program's
// own sine and square root: what the DOS build computes, callable beside
// what the host's C library gives.
#pragma once

#include <cstdint>

#include "palette/monster_band.h"
#include "palette/ramps.h"
#include "plasma/layer_offsets.h"
#include "plasma/ring_table.h"

void dos_build_ring_table(RingTable& table);
LayerOffsets dos_compute_layer_offsets(std::int32_t frame, bool nomonster);
MonsterBand dos_band_for_frame(std::int32_t n);
PaletteColour dos_trail_colour(std::int32_t n);
