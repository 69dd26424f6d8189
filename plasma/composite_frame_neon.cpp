/*
 * Instantiates the shared wide compositor with the Neon vector type, for AArch64 builds.
 */
#include "plasma/composite_wide.h"
#include "plasma/vector_neon.h"

void composite_frame_neon(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow) {
  composite_wide<Neon>(table, offsets, m0, screen, shadow);
}
