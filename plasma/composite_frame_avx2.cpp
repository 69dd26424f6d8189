// Built with AVX2 enabled; called only where the CPU has it.
#include "plasma/composite_wide.h"
#include "plasma/vector_avx2.h"

void composite_frame_avx2(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow) {
  composite_wide<Avx2>(table, offsets, m0, screen, shadow);
}
