// The hot path: the playfield interior redrawn every frame from the three
// layers of the ring table.
#pragma once

#include <cstdint>

#include "plasma/layer_offsets.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"
#include "platform/platform.h"

// Writes the sum of the three layers' entries to every interior pixel (rows
// 1-198, columns 1-318) of both the screen and the shadow, except trail
// pixels: those stay, unless the sum falls on m0 to m0 + 3, where the band
// eats the trail and 252 + (sum - m0) is written instead. The wall is never
// touched. The offsets must lie within the bounds compute_layer_offsets gives.
void composite_frame(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                     Screen& screen, ShadowBuffer& shadow);
