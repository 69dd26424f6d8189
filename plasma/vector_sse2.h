// The SSE2 instructions every x86-64 CPU has, as the wide kernels' vector.
#pragma once

#include <emmintrin.h>

#include <cstdint>

// Internal linkage: every file that includes this is built for SSE2.
namespace {

// The same operations at half AVX2's width, so a 320-byte row takes 20 vectors.
struct Sse2 {
  using Vector = __m128i;
  static constexpr int Width = 16;
  static Vector load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  // Faults unless p is a multiple of 16.
  static Vector load_aligned(const std::uint8_t* p) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
  }
  static void store(std::uint8_t* p, Vector v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  static Vector splat(std::uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
  static Vector add(Vector a, Vector b) { return _mm_add_epi8(a, b); }
  static Vector sub(Vector a, Vector b) { return _mm_sub_epi8(a, b); }
  static Vector min(Vector a, Vector b) { return _mm_min_epu8(a, b); }
  // Unsigned, so that a trail value of 254 beats a sum of 100; read as signed it would be -2 and
  // lose.
  static Vector max(Vector a, Vector b) { return _mm_max_epu8(a, b); }
  static Vector bit_and(Vector a, Vector b) { return _mm_and_si128(a, b); }
  static Vector bit_xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
  static Vector equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
  // movemask gathers the top bit of each byte, so this holds for comparison masks, not for
  // arbitrary bytes: a vector of ones would also count as none.
  static bool none(Vector v) { return _mm_movemask_epi8(v) == 0; }
  // Chosen bit by bit, as SSE2 has no blend: andnot inverts the mask, its first operand, to let b
  // through.
  static Vector select(Vector mask, Vector a, Vector b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
  }
};

}  // namespace
