// The compositor's rule written for each kind of CPU. All give the same
// bytes: the Screen shows what the ShadowBuffer holds, so where a trail pixel
// stays, the wide kernels write it back unchanged instead of skipping it.
#pragma once

#include <cstdint>

#include "plasma/layer_offsets.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"
#include "platform/platform.h"

// One pixel at a time; for any CPU.
void composite_frame_scalar(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                            Screen& screen, ShadowBuffer& shadow);

// Four pixels at a time in a 32-bit register; the i386 build's kernel.
void composite_frame_swar(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow);

#if defined(__x86_64__)
// 16 pixels at a time; every x86-64 CPU has SSE2.
void composite_frame_sse2(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow);
// 32 pixels at a time, on CPUs with AVX2 only.
void composite_frame_avx2(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow);
bool cpu_has_avx2();
#endif
