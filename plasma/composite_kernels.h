// The compositor's rule written for each kind of CPU. All give the same
// bytes: the Screen shows what the ShadowBuffer holds, so where a trail pixel
// stays, and at the wall ends of a row, the wide kernels write back what the
// shadow holds instead of skipping the pixel.
#pragma once

#include <cstddef>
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
#elif defined(__aarch64__)
// 16 pixels at a time; every 64-bit ARM CPU has NEON.
void composite_frame_neon(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow);
#elif defined(__wasm_simd128__)
// 16 pixels at a time, in a browser with WebAssembly SIMD.
void composite_frame_wasm_simd(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                               Screen& screen, ShadowBuffer& shadow);
#endif

// Where a layer's entries for the first interior row begin when the row is
// read whole, from the wall pixel at column 0: one entry before the layer's
// window, in the table's guard for a window at its first entry. Taken from
// the table's bytes, so that the guard is part of the same object.
inline const std::uint8_t* layer_row_from_wall(const RingTable& table, std::int32_t offset) {
  return reinterpret_cast<const std::uint8_t*>(&table) + offsetof(RingTable, entries) + offset - 1;
}
