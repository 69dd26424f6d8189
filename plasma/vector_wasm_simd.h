// WebAssembly's 128-bit SIMD, as the wide kernels' vector.
#pragma once

#include <wasm_simd128.h>

#include <cstdint>

// Internal linkage, as for the other instruction sets.
namespace {

// Byte lanes throughout: add and sub wrap modulo 256, while min and max compare unsigned, so 254
// ranks above 100.
struct WasmSimd {
  using Vector = v128_t;
  static constexpr int Width = 16;
  static Vector load(const std::uint8_t* p) { return wasm_v128_load(p); }
  // The same load as above: in WebAssembly alignment is a hint, and an unaligned address does not
  // trap.
  static Vector load_aligned(const std::uint8_t* p) { return wasm_v128_load(p); }
  static void store(std::uint8_t* p, Vector v) { wasm_v128_store(p, v); }
  static Vector splat(std::uint8_t v) { return wasm_i8x16_splat(static_cast<std::int8_t>(v)); }
  static Vector add(Vector a, Vector b) { return wasm_i8x16_add(a, b); }
  static Vector sub(Vector a, Vector b) { return wasm_i8x16_sub(a, b); }
  static Vector min(Vector a, Vector b) { return wasm_u8x16_min(a, b); }
  static Vector max(Vector a, Vector b) { return wasm_u8x16_max(a, b); }
  static Vector bit_and(Vector a, Vector b) { return wasm_v128_and(a, b); }
  static Vector bit_xor(Vector a, Vector b) { return wasm_v128_xor(a, b); }
  static Vector equal(Vector a, Vector b) { return wasm_i8x16_eq(a, b); }
  // any_true looks at every bit, not just the top one of each byte.
  static bool none(Vector v) { return !wasm_v128_any_true(v); }
  // bitselect takes the mask last and a where its bits are 1, so each mask byte must be all ones
  // or all zeros to pick a whole pixel.
  static Vector select(Vector mask, Vector a, Vector b) { return wasm_v128_bitselect(a, b, mask); }
};

}  // namespace
