// The floor pass at any vector width; see memory_floor.h.
#pragma once

#include <cstdint>

#include "bench/memory_floor.h"
#include "plasma/composite_kernels.h"

namespace {

template <class V>
void memory_floor_wide(const RingTable& table, const LayerOffsets& offsets, Screen& screen,
                       ShadowBuffer& shadow) {
  const std::uint8_t* l0 = layer_row_from_wall(table, offsets.offset[0]);
  const std::uint8_t* l1 = layer_row_from_wall(table, offsets.offset[1]);
  const std::uint8_t* l2 = layer_row_from_wall(table, offsets.offset[2]);
  for (int row = 1; row < ScreenHeight - 1; ++row) {
    std::uint8_t* on_screen = screen.pixels + row * ScreenWidth;
    std::uint8_t* in_shadow = shadow.pixels + row * ScreenWidth;
    for (int x = 0; x < ScreenWidth; x += V::Width) {
      // The larger of the sum and the shadow: every trail pixel stays one,
      // so a kernel run after the floor meets the field it left.
      const auto v = V::max(V::add(V::add(V::load(l0 + x), V::load(l1 + x)), V::load(l2 + x)),
                            V::load(in_shadow + x));
      V::store(on_screen + x, v);
      V::store(in_shadow + x, v);
    }
    l0 += RingTableWidth;
    l1 += RingTableWidth;
    l2 += RingTableWidth;
  }
}

}  // namespace
