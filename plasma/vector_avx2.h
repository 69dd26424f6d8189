// The AVX2 instructions of newer x86-64 CPUs, as the wide kernels' vector.
#pragma once

#include <immintrin.h>

#include <cstdint>

// Internal linkage: every file that includes this is built for AVX2.
namespace {

// Comparisons yield 0xFF or 0 in each byte, the form of mask that bit_and and select need to keep
// or drop whole pixels.
struct Avx2 {
  using Vector = __m256i;
  static constexpr int Width = 32;
  static Vector load(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  // Faults unless p is a multiple of 32.
  static Vector load_aligned(const std::uint8_t* p) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
  }
  static void store(std::uint8_t* p, Vector v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  }
  static Vector splat(std::uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
  // Wraps modulo 256 rather than saturating.
  static Vector add(Vector a, Vector b) { return _mm256_add_epi8(a, b); }
  static Vector sub(Vector a, Vector b) { return _mm256_sub_epi8(a, b); }
  // Unsigned: read as signed, 200 would be -56 and win over 3.
  static Vector min(Vector a, Vector b) { return _mm256_min_epu8(a, b); }
  static Vector max(Vector a, Vector b) { return _mm256_max_epu8(a, b); }
  static Vector bit_and(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  static Vector bit_xor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
  static Vector equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
  // testz ands v with itself and answers 1 when no bit is left.
  static bool none(Vector v) { return _mm256_testz_si256(v, v) != 0; }
  // blendv takes its second operand where the mask byte's top bit is set, so b goes first.
  static Vector select(Vector mask, Vector a, Vector b) { return _mm256_blendv_epi8(b, a, mask); }
};

}  // namespace
