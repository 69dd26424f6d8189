// The speed of memory for the compositor: exactly its streams, three table
// windows and the shadow read and the screen and the shadow written, in whole
// 320-byte rows that start on cache lines, at the full width of one
// instruction set's vectors, with no rule in between. No compositor built for
// that instruction set can move those bytes faster.
#pragma once

#include "plasma/layer_offsets.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"
#include "platform/platform.h"

#if defined(__x86_64__)
void memory_floor_sse2(const RingTable& table, const LayerOffsets& offsets, Screen& screen,
                       ShadowBuffer& shadow);
void memory_floor_avx2(const RingTable& table, const LayerOffsets& offsets, Screen& screen,
                       ShadowBuffer& shadow);
#endif
