/*
 * Hands each frame to one compositing kernel: on x86-64 the CPU decides between AVX2 and SSE2 at
 * run time, elsewhere the build fixes the choice.
 */
#include "plasma/composite_frame.h"

#include "plasma/composite_kernels.h"

#if defined(__x86_64__)
bool cpu_has_avx2() { return __builtin_cpu_supports("avx2"); }
#endif

void composite_frame(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                     Screen& screen, ShadowBuffer& shadow) {
#if defined(__x86_64__)
  // Asked once, on the first call, and kept for later frames.
  static const bool avx2 = cpu_has_avx2();
  if (avx2) {
    composite_frame_avx2(table, offsets, m0, screen, shadow);
  } else {
    composite_frame_sse2(table, offsets, m0, screen, shadow);
  }
#elif defined(__aarch64__)
  composite_frame_neon(table, offsets, m0, screen, shadow);
#elif defined(PLASMAWORM_COMPOSITE_SWAR)
  // Tested after both 64-bit targets, so the macro changes nothing there, but it overrides
  // WebAssembly SIMD.
  composite_frame_swar(table, offsets, m0, screen, shadow);
#elif defined(__wasm_simd128__)
  composite_frame_wasm_simd(table, offsets, m0, screen, shadow);
#else
  composite_frame_scalar(table, offsets, m0, screen, shadow);
#endif
}
