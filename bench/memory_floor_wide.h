// The floor pass at any vector width; see memory_floor.h.
#pragma once

#include <cstdint>

#include "bench/memory_floor.h"
#include "plasma/interior.h"

namespace {

template <class V>
void memory_floor_wide(const RingTable& table, const LayerOffsets& offsets, Screen& screen, ShadowBuffer& shadow) {
  constexpr int Last = InteriorWidth - V::Width;
  // Laid out as the compositor is, its overlapping last vector included.
  for (int row = 0; row < InteriorHeight; ++row) {
    const std::uint8_t* l0 = table.entries + offsets.offset[0] + row * RingTableWidth;
    const std::uint8_t* l1 = table.entries + offsets.offset[1] + row * RingTableWidth;
    const std::uint8_t* l2 = table.entries + offsets.offset[2] + row * RingTableWidth;
    std::uint8_t* on_screen = screen.pixels + InteriorStart + row * ScreenWidth;
    std::uint8_t* in_shadow = shadow.pixels + InteriorStart + row * ScreenWidth;
    const auto plain = [&](int x) {
      return V::add(V::add(V::load(l0 + x), V::load(l1 + x)), V::add(V::load(l2 + x), V::load(in_shadow + x)));
    };
    const auto last = plain(Last);
    for (int x = 0; x + V::Width <= InteriorWidth; x += V::Width) {
      const auto v = plain(x);
      V::store(on_screen + x, v);
      V::store(in_shadow + x, v);
    }
    V::store(on_screen + Last, last);
    V::store(in_shadow + Last, last);
  }
}

}  // namespace
