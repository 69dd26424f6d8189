/*
 * On x86-64, picks the floor pass's AVX2 or SSE2 build by what the CPU offers.
 */
#include "bench/memory_floor.h"

#if defined(__x86_64__)

#include "plasma/composite_kernels.h"

void memory_floor_pass(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow) {
  // Asked once; later passes reuse the answer.
  static const bool avx2 = cpu_has_avx2();
  if (avx2) {
    memory_floor_avx2(table, offsets, screen, shadow);
  } else {
    // Needs no test, since SSE2 is part of every x86-64 processor.
    memory_floor_sse2(table, offsets, screen, shadow);
  }
}

#else

#include "bench/memory_floor_wide.h"

namespace {

// Elsewhere the compositor takes one pixel at a time, and so does its floor.
struct OnePixel {
  using Vector = std::uint8_t;
  static constexpr int Width = 1;
  static Vector load(const std::uint8_t* p) { return *p; }
  static void store(std::uint8_t* p, Vector v) { *p = v; }
  // The sum is an int; the cast wraps it, so 200 + 100 gives 44.
  static Vector add(Vector a, Vector b) { return static_cast<Vector>(a + b); }
};

}  // namespace

void memory_floor_pass(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow) {
  memory_floor_wide<OnePixel>(table, offsets, screen, shadow);
}

#endif
