/*
 * Binds the shared wide kernel to the Sse2 vector type, for x86-64 CPUs without AVX2.
 */
#include "plasma/composite_wide.h"
#include "plasma/vector_sse2.h"

void composite_frame_sse2(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow) {
  composite_wide<Sse2>(table, offsets, m0, screen, shadow);
}
