// The NEON instructions every 64-bit ARM CPU has, as the wide kernels' vector.
#pragma once

#include <arm_neon.h>

#include <cstdint>

// Internal linkage, as for the other instruction sets.
namespace {

struct Neon {
  using Vector = uint8x16_t;
  static constexpr int Width = 16;
  static Vector load(const std::uint8_t* p) { return vld1q_u8(p); }
  // NEON's loads take any address at the same speed.
  static Vector load_aligned(const std::uint8_t* p) { return vld1q_u8(p); }
  static void store(std::uint8_t* p, Vector v) { vst1q_u8(p, v); }
  static Vector splat(std::uint8_t v) { return vdupq_n_u8(v); }
  static Vector add(Vector a, Vector b) { return vaddq_u8(a, b); }
  static Vector sub(Vector a, Vector b) { return vsubq_u8(a, b); }
  static Vector min(Vector a, Vector b) { return vminq_u8(a, b); }
  static Vector max(Vector a, Vector b) { return vmaxq_u8(a, b); }
  static Vector bit_and(Vector a, Vector b) { return vandq_u8(a, b); }
  static Vector bit_xor(Vector a, Vector b) { return veorq_u8(a, b); }
  static Vector equal(Vector a, Vector b) { return vceqq_u8(a, b); }
  // The largest lane is 0 only where every lane's test failed.
  static bool none(Vector v) { return vmaxvq_u8(v) == 0; }
  static Vector select(Vector mask, Vector a, Vector b) { return vbslq_u8(mask, a, b); }
};

}  // namespace
