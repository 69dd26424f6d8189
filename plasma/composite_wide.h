// The compositor's rule on a whole vector of pixels at once, for any vector
// width: a header of its own so that each instruction set's file compiles it
// with its own flags. Everything here has internal linkage, so no copy built
// for one instruction set can stand in for another's at link time.
#pragma once

#include <cstdint>

#include "palette/colours.h"
#include "plasma/composite_kernels.h"
#include "plasma/interior.h"

namespace {

template <class V>
typename V::Vector wide_pixels(const std::uint8_t* layer0, const std::uint8_t* layer1,
                               const std::uint8_t* layer2, const std::uint8_t* shadow,
                               typename V::Vector m0) {
  using Vector = typename V::Vector;
  // Entries are 1-84: the byte sums cannot wrap.
  const Vector sum = V::add(V::add(V::load(layer0), V::load(layer1)), V::load(layer2));
  const Vector old = V::load(shadow);
  const Vector is_trail = V::equal(old, V::splat(TrailColour));
  // The band eats a trail pixel where sum - m0 is 0-3 as a byte, leaving
  // sum - m0 - 4, which is 252-255.
  const Vector from_band = V::sub(sum, m0);
  const Vector eaten = V::equal(V::min(from_band, V::splat(3)), from_band);
  const Vector trail = V::select(eaten, V::add(from_band, V::splat(252)), old);
  return V::select(is_trail, trail, sum);
}

template <class V>
void composite_wide(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                    Screen& screen, ShadowBuffer& shadow) {
  // 318 is no multiple of the width: the row's last vector ends at its last
  // pixel and overlaps the one before it.
  constexpr int Last = InteriorWidth - V::Width;
  const typename V::Vector band = V::splat(m0);
  for (int row = 0; row < InteriorHeight; ++row) {
    const std::uint8_t* layer0 = table.entries + offsets.offset[0] + row * RingTableWidth;
    const std::uint8_t* layer1 = table.entries + offsets.offset[1] + row * RingTableWidth;
    const std::uint8_t* layer2 = table.entries + offsets.offset[2] + row * RingTableWidth;
    std::uint8_t* on_screen = screen.pixels + InteriorStart + row * ScreenWidth;
    std::uint8_t* in_shadow = shadow.pixels + InteriorStart + row * ScreenWidth;
    // Worked out before the row is written: the overlap must see the trail
    // as it was, or an eaten pixel would be redrawn as plasma.
    const typename V::Vector last =
        wide_pixels<V>(layer0 + Last, layer1 + Last, layer2 + Last, in_shadow + Last, band);
    for (int x = 0; x + V::Width <= InteriorWidth; x += V::Width) {
      const typename V::Vector pixels = wide_pixels<V>(layer0 + x, layer1 + x, layer2 + x, in_shadow + x, band);
      V::store(on_screen + x, pixels);
      V::store(in_shadow + x, pixels);
    }
    V::store(on_screen + Last, last);
    V::store(in_shadow + Last, last);
  }
}

}  // namespace
