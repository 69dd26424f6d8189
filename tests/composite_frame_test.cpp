/*
 * Checks the compositor pixel by pixel: an interior pixel gets the sum of three table bytes, one
 * per layer window, unless the shadow holds trail there. Trail gives way only where the sum is m0
 * to m0 + 3, and turns into 252 to 255. The first test takes known sums from the real ring table;
 * the others use a flat table, so that one chosen sum covers the whole interior.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "palette/colours.h"
#include "plasma/composite_frame.h"

namespace {

int pixel(int x, int y) { return y * ScreenWidth + x; }

// Layer windows laid on three disjoint regions of a table filled so that every
// interior pixel sums to the same value.
constexpr LayerOffsets DisjointOffsets{{0, 200 * 640, 320}};

std::unique_ptr<RingTable> uniform_sum_table(int sum) {
  auto table = std::make_unique<RingTable>();
  // The last part takes the remainder, so the three always add up: 100 gives 33, 33 and 34.
  const int a = sum / 3, b = sum / 3, c = sum - 2 * (sum / 3);
  for (int y = 0; y < RingTableHeight; ++y) {
    for (int x = 0; x < RingTableWidth; ++x) {
      // These regions must match DisjointOffsets: a window that strayed into another region would
      // change the sum.
      table->entries[y * 640 + x] = static_cast<std::uint8_t>(y >= 200 ? b : x >= 320 ? c : a);
    }
  }
  return table;
}

struct Buffers {
  Screen screen{};
  ShadowBuffer shadow{};
};

TEST(CompositeFrame, WorkedExampleAtFrameCounterZero) {
  auto table = std::make_unique<RingTable>();
  build_ring_table(*table);
  // Layers at (row, column) (100, 160), (196, 228) and (151, 36).
  const LayerOffsets offsets{{100 * 640 + 160, 196 * 640 + 228, 151 * 640 + 36}};
  // With 255 the band lies beyond the sums, so both rounds must leave the same bytes.
  for (std::uint8_t m0 : {std::uint8_t{100}, std::uint8_t{255}}) {
    auto b = std::make_unique<Buffers>();
    b->screen.pixels[pixel(160, 100)] = TrailColour;
    b->shadow.pixels[pixel(160, 100)] = TrailColour;
    composite_frame(*table, offsets, m0, b->screen, b->shadow);
    EXPECT_EQ(b->shadow.pixels[pixel(1, 1)], 18 + 83 + 22);
    EXPECT_EQ(b->shadow.pixels[pixel(161, 101)], 43 + 72 + 61);
    EXPECT_EQ(b->shadow.pixels[pixel(318, 198)], 21 + 28 + 47);
    // Its sum is 44 + 73 + 61 = 178, far from the band: it stays trail.
    EXPECT_EQ(b->shadow.pixels[pixel(160, 100)], TrailColour);
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const bool wall = x == 0 || x == 319 || y == 0 || y == 199;
        const int i = pixel(x, y);
        ASSERT_EQ(b->screen.pixels[i], b->shadow.pixels[i]) << x << "," << y;
        if (wall) {
          ASSERT_EQ(b->shadow.pixels[i], 0) << "wall pixel written at " << x << "," << y;
        }
        if (!wall) {
          ASSERT_GE(b->shadow.pixels[i], 3) << x << "," << y;
        }
      }
    }
  }
}

struct TrailCase {
  int sum;
  std::uint8_t m0;
  std::uint8_t after;
};

TEST(CompositeFrame, BandEatsTrailOnlyWhereTheSumFallsOnIt) {
  // The colour is 252 + (sum - m0): 153 against 150 gives 255. Just outside lie 99 and 104 against
  // 100. Sums 227 and 228 differ from m0 by 127 and 128, either side of the signed byte limit, and
  // 3 - 255 wraps to 4, one past the band.
  const TrailCase cases[] = {
      {99, 100, TrailColour},  {100, 100, 252},         {101, 100, 253},
      {102, 100, 254},         {103, 100, 255},         {104, 100, TrailColour},
      {50, 50, 252},           {153, 150, 255},         {227, 100, TrailColour},
      {228, 100, TrailColour}, {252, 255, TrailColour}, {3, 255, TrailColour},
  };
  for (const TrailCase& c : cases) {
    auto table = uniform_sum_table(c.sum);
    auto b = std::make_unique<Buffers>();
    b->screen.pixels[pixel(40, 50)] = TrailColour;
    b->shadow.pixels[pixel(40, 50)] = TrailColour;
    composite_frame(*table, DisjointOffsets, c.m0, b->screen, b->shadow);
    EXPECT_EQ(b->shadow.pixels[pixel(40, 50)], c.after) << "sum " << c.sum << ", m0 " << int(c.m0);
    EXPECT_EQ(b->screen.pixels[pixel(40, 50)], c.after) << "sum " << c.sum << ", m0 " << int(c.m0);
    // The neighbour is not trail, so it takes the plain sum even when that falls on the band.
    EXPECT_EQ(b->shadow.pixels[pixel(41, 50)], c.sum);
  }
}

TEST(CompositeFrame, NoTrailChangesWithTheNomonsterBand) {
  // Counted in bytes, the band at 255 covers 255, 0, 1 and 2, which no sum from 3 to 252 meets.
  for (int sum = 3; sum <= 252; ++sum) {
    auto table = uniform_sum_table(sum);
    auto b = std::make_unique<Buffers>();
    b->shadow.pixels[pixel(7, 7)] = TrailColour;
    composite_frame(*table, DisjointOffsets, 255, b->screen, b->shadow);
    ASSERT_EQ(b->shadow.pixels[pixel(7, 7)], TrailColour) << sum;
  }
}

// 252, 253 and 255 left by the band are plain pixels again at the next frame;
// the wall around the interior is never touched.
TEST(CompositeFrame, OverwritesEveryInteriorPixelButTrailAndNeverTheWall) {
  auto table = uniform_sum_table(120);
  auto b = std::make_unique<Buffers>();
  const std::uint8_t leftovers[] = {0, 252, 253, WallColour, 7};
  for (int i = 0; i < 5; ++i) b->shadow.pixels[pixel(10 + i, 10)] = leftovers[i];
  // Opposite corners, one in each buffer, carry marks that differ from the sum 120, so a write
  // there would show.
  b->screen.pixels[pixel(0, 0)] = 17;
  b->shadow.pixels[pixel(319, 199)] = 99;
  composite_frame(*table, DisjointOffsets, 100, b->screen, b->shadow);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b->shadow.pixels[pixel(10 + i, 10)], 120);
  EXPECT_EQ(b->screen.pixels[pixel(0, 0)], 17);
  EXPECT_EQ(b->shadow.pixels[pixel(319, 199)], 99);
}

}  // namespace
