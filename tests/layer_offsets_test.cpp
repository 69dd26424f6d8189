/*
 * Checks compute_layer_offsets, which packs the row and column of each of three layers into one
 * number, row * 640 + column. One test compares chosen frames with exact positions, the other
 * sweeps the frame counter and checks only the bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "plasma/layer_offsets.h"

namespace {

struct Position {
  int row, column;
};

struct TellingFrame {
  std::int32_t frame;
  bool nomonster;
  Position layers[3];
};

TEST(LayerOffsets, TellingPositions) {
  const TellingFrame cases[] = {
      {0, false, {{100, 160}, {196, 228}, {151, 36}}},
      {0, true, {{100, 160}, {196, 228}, {151, 36}}},
      {70, false, {{120, 190}, {199, 200}, {134, 56}}},
      {70, true, {{199, 305}, {157, 89}, {51, 136}}},
  };
  for (const TellingFrame& c : cases) {
    const LayerOffsets offsets = compute_layer_offsets(c.frame, c.nomonster);
    for (int n = 0; n < 3; ++n) {
      // Frame 0, layer 0: row 100, column 160 give 100 * 640 + 160 = 64160.
      EXPECT_EQ(offsets.offset[n], c.layers[n].row * 640 + c.layers[n].column)
          << "frame " << c.frame << (c.nomonster ? " nomonster" : "") << ", layer " << n;
    }
  }
}

// A failed ASSERT leaves only this function, so the sweep goes on to the next frame.
void expect_in_bounds(std::int32_t frame, bool nomonster) {
  const LayerOffsets offsets = compute_layer_offsets(frame, nomonster);
  for (int n = 0; n < 3; ++n) {
    const std::int32_t offset = offsets.offset[n];
    ASSERT_GE(offset, 0) << "frame " << frame << ", layer " << n;
    // Columns never pass 320, so row and column come back apart uniquely.
    ASSERT_LE(offset / 640, 200) << "frame " << frame << ", layer " << n;
    ASSERT_LE(offset % 640, 320) << "frame " << frame << ", layer " << n;
  }
}

// Every window must stay inside the table for every frame counter value, the
// negative ones after the counter wraps included.
TEST(LayerOffsets, RowsAndColumnsStayInRangeForEveryFrameCounter) {
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  for (bool nomonster : {false, true}) {
    for (std::int32_t frame = 0; frame < 20000; ++frame) expect_in_bounds(frame, nomonster);
    for (std::int32_t i = 0; i < 1000; ++i) {
      expect_in_bounds(Max - i, nomonster);
      expect_in_bounds(Min + i, nomonster);
      expect_in_bounds(-i, nomonster);
    }
    // The counter has 64 bits because stepping past Max would overflow 32. The steps fit exactly:
    // 65535 * 65537 = 2^32 - 1, so the sweep starts at Min and ends on Max itself.
    for (std::int64_t frame = Min; frame <= Max; frame += 65537) {
      expect_in_bounds(static_cast<std::int32_t>(frame), nomonster);
    }
  }
}

}  // namespace
