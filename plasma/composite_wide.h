// The compositor's rule on a whole vector of pixels at once, for any vector
// width: a header of its own so that each instruction set's file compiles it
// with its own flags. Everything here has internal linkage, so no copy built
// for one instruction set can stand in for another's at link time.
#pragma once

#include <array>
#include <cstdint>

#include "palette/colours.h"
#include "plasma/composite_kernels.h"

namespace {

// The pixels of a vector: the sums, and where the vector holds trail the
// trail-pixel rule without a select. With a = sum - m0 as a byte, the band
// leaves 252 + a on the trail where a is 0-3, and the trail keeps 254
// elsewhere: min(a ^ 1, 3) is 1, 0, 3, 2 for those a and 3 for every other,
// and 253 ^ it is exactly 252, 253, 254, 255, or 254. A sum is at most 252,
// below every value a trail pixel can take, so the larger of the sum and the
// trail's value (0 off the trail) is the pixel.
template <class V>
typename V::Vector wide_pixels(const std::uint8_t* layer0, const std::uint8_t* layer1,
                               const std::uint8_t* layer2, const std::uint8_t* shadow,
                               typename V::Vector m0) {
  using Vector = typename V::Vector;
  // Entries are 1-84: the byte sums cannot wrap.
  const Vector sum = V::add(V::add(V::load(layer0), V::load(layer1)), V::load(layer2));
  // The shadow's rows are aligned, so SSE2 can compare straight from memory.
  const Vector is_trail = V::equal(V::splat(TrailColour), V::load_aligned(shadow));
  // Most vectors of a played field hold no trail, and with the row written
  // out whole each vector's place has a branch of its own, which learns the
  // columns the trail runs down.
  if (V::none(is_trail)) return sum;
  const Vector from_band = V::bit_xor(V::sub(sum, m0), V::splat(1));
  const Vector trail = V::bit_xor(V::min(from_band, V::splat(3)), V::splat(253));
  return V::max(sum, V::bit_and(is_trail, trail));
}

// A single byte set: read from it, a vector has only its first lane set, or
// only its last, where a row's wall pixel lies.
constexpr std::array<std::uint8_t, 128> WallLane = [] {
  std::array<std::uint8_t, 128> lanes{};
  lanes[64] = 0xFF;
  return lanes;
}();

// Whole 320-byte rows, each starting on a cache line of both buffers, so no
// store splits a line; the wall pixel at each end keeps what the shadow holds.
template <class V>
void composite_wide(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                    Screen& screen, ShadowBuffer& shadow) {
  using Vector = typename V::Vector;
  static_assert(ScreenWidth % V::Width == 0 && V::Width <= 64);
  constexpr int Last = ScreenWidth - V::Width;
  const Vector band = V::splat(m0);
  const Vector left_wall = V::load(WallLane.data() + 64);
  const Vector right_wall = V::load(WallLane.data() + 65 - V::Width);
  const std::uint8_t* layer0 = layer_row_from_wall(table, offsets.offset[0]);
  const std::uint8_t* layer1 = layer_row_from_wall(table, offsets.offset[1]);
  const std::uint8_t* layer2 = layer_row_from_wall(table, offsets.offset[2]);
  for (int row = 1; row < ScreenHeight - 1; ++row) {
    std::uint8_t* on_screen = screen.pixels + row * ScreenWidth;
    std::uint8_t* in_shadow = shadow.pixels + row * ScreenWidth;
    // A window's next rows lie 640 bytes on: ask for them early, or the rule
    // waits on the table where a plain copy would not.
    for (int line = 0; line < ScreenWidth; line += 64) {
      __builtin_prefetch(layer0 + 2 * RingTableWidth + line);
      __builtin_prefetch(layer1 + 2 * RingTableWidth + line);
      __builtin_prefetch(layer2 + 2 * RingTableWidth + line);
    }
    const auto pixels = [&](int x) {
      return wide_pixels<V>(layer0 + x, layer1 + x, layer2 + x, in_shadow + x, band);
    };
    const auto put = [&](int x, Vector v) {
      V::store(on_screen + x, v);
      V::store(in_shadow + x, v);
    };
    put(0, V::select(left_wall, V::load(in_shadow), pixels(0)));
    // The row written out whole: 18 vectors between the walls at SSE2's width.
#pragma GCC unroll 18
    for (int x = V::Width; x < Last; x += V::Width) put(x, pixels(x));
    put(Last, V::select(right_wall, V::load(in_shadow + Last), pixels(Last)));
    layer0 += RingTableWidth;
    layer1 += RingTableWidth;
    layer2 += RingTableWidth;
  }
}

}  // namespace
