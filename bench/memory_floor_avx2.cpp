// Built with AVX2 enabled; called only where the CPU has it.
#include "bench/memory_floor_wide.h"
#include "plasma/vector_avx2.h"

void memory_floor_avx2(const RingTable& table, const LayerOffsets& offsets, Screen& screen,
                       ShadowBuffer& shadow) {
  memory_floor_wide<Avx2>(table, offsets, screen, shadow);
}
