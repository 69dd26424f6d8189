/*
 * Runs the shared floor loop on SSE2 vectors, Sse2::Width pixels a step.
 */
#include "bench/memory_floor_wide.h"
#include "plasma/vector_sse2.h"

void memory_floor_sse2(const RingTable& table, const LayerOffsets& offsets, Screen& screen,
                       ShadowBuffer& shadow) {
  memory_floor_wide<Sse2>(table, offsets, screen, shadow);
}
