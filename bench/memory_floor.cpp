#include "bench/memory_floor.h"

#include "plasma/composite_kernels.h"

void memory_floor_pass(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow) {
  static const bool avx2 = cpu_has_avx2();
  if (avx2) {
    memory_floor_avx2(table, offsets, screen, shadow);
  } else {
    memory_floor_sse2(table, offsets, screen, shadow);
  }
}
