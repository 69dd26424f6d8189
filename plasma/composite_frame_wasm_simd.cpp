// Built with -msimd128, as the whole browser build is.
#include "plasma/composite_wide.h"
#include "plasma/vector_wasm_simd.h"

void composite_frame_wasm_simd(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                               Screen& screen, ShadowBuffer& shadow) {
  composite_wide<WasmSimd>(table, offsets, m0, screen, shadow);
}
