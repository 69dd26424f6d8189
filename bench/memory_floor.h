// The speed of memory for the compositor: the same bytes read and written,
// three table windows and the shadow in, the screen and the shadow out, with
// no rule in between, at the width of the compositor's widest kernel here.
#pragma once

#include "plasma/layer_offsets.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"
#include "platform/platform.h"

void memory_floor_pass(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow);

#if defined(__x86_64__)
void memory_floor_sse2(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow);
void memory_floor_avx2(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow);
#endif
