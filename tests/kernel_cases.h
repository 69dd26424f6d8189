// The cases the compositor's kernels are held against the one-pixel rule on,
// natively and in DOS (PWKERNEL.COM), from any source of random numbers:
// the DOS build has no <random>.
#pragma once

#include <cstdint>

#include "plasma/composite_kernels.h"

// A ring table of the values the plasma's layers sum.
template <typename Random>
void fill_random_ring_table(RingTable& table, Random&& random) {
  for (std::uint8_t& entry : table.entries) entry = static_cast<std::uint8_t>(1 + random() % 84);
}

// Offsets within the bounds the layer motion keeps to: round 0 the one
// corner, round 1 the other, any other round anywhere between.
template <typename Random>
LayerOffsets random_layer_offsets(int round, Random&& random) {
  LayerOffsets offsets{};
  for (std::int32_t& offset : offsets.offset) {
    const int row = round == 0 ? 0 : round == 1 ? 200 : static_cast<int>(random() % 201);
    const int column = round == 0 ? 0 : round == 1 ? 320 : static_cast<int>(random() % 321);
    offset = row * RingTableWidth + column;
  }
  return offsets;
}

// A shadow mixing trail, what the band leaves on it (252, 253, 255), plasma
// sums and the zeros of the first frame. Trail lies on 3 pixels in 8, or,
// sparse, on one in 64, as in a played field, where most vectors hold none
// and the kernels skip the trail's rule.
template <typename Random>
void fill_random_field(ShadowBuffer& field, bool sparse_trail, Random&& random) {
  for (std::uint8_t& pixel : field.pixels) {
    unsigned kind = random() % 8;
    if (kind < 3 && sparse_trail && random() % 24 != 0) kind = 5;
    pixel = kind < 3    ? 254
            : kind == 3 ? static_cast<std::uint8_t>(252 + random() % 4)
            : kind == 4 ? 0
                        : static_cast<std::uint8_t>(3 + random() % 250);
  }
}
