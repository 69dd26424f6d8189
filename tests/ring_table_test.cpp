#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "plasma/ring_table.h"

namespace {

class RingTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table_ = std::make_unique<RingTable>();
    build_ring_table(*table_);
  }
  static int at(int x, int y) { return table_->entries[y * RingTableWidth + x]; }
  static std::unique_ptr<RingTable> table_;
};

std::unique_ptr<RingTable> RingTableTest::table_;

struct Entry {
  int x, y, value;
};

TEST_F(RingTableTest, TellingEntries) {
  const Entry entries[] = {
      {320, 200, 43}, {321, 200, 43}, {330, 200, 51}, {345, 200, 63}, {370, 200, 78},
      {398, 200, 84}, {420, 200, 81}, {477, 200, 43}, {478, 200, 42}, {520, 200, 11},
      {555, 200, 1},  {620, 200, 31}, {639, 200, 47}, {0, 200, 47},   {320, 0, 11},
      {0, 0, 83},     {639, 0, 82},   {0, 399, 82},   {639, 399, 82},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(at(e.x, e.y), e.value) << "at column " << e.x << ", row " << e.y;
  }
}

// The compositor relies on every entry being 1-84, so three of them never sum
// to a reserved colour; single precision would put 85 on the crest of the 84 ring.
TEST_F(RingTableTest, EveryEntryIsOneToEightyFourAndBothEndsOccur) {
  const auto [low, high] =
      std::minmax_element(std::begin(table_->entries), std::end(table_->entries));
  EXPECT_EQ(*low, 1);
  EXPECT_EQ(*high, 84);
}

// The table is built a quarter at a time and mirrored; every entry must still
// be what its own distance to the centre gives.
TEST_F(RingTableTest, EveryEntryIsTheRingValueOfItsOwnDistance) {
  for (int y = 0; y < RingTableHeight; ++y) {
    for (int x = 0; x < RingTableWidth; ++x) {
      const int d = (y - 200) * (y - 200) + (x - 320) * (x - 320);
      const double v = std::sin(std::sqrt(static_cast<double>(d)) / 50.0) * 42.0 + 43.0;
      ASSERT_EQ(at(x, y), static_cast<int>(v)) << "at column " << x << ", row " << y;
    }
  }
}

TEST_F(RingTableTest, MirroredAboutTheCentreRowAndColumn) {
  EXPECT_EQ(at(300, 150), at(340, 250));
  for (int y = 1; y < RingTableHeight; ++y) {
    for (int x = 1; x < RingTableWidth; ++x) {
      ASSERT_EQ(at(x, y), at(640 - x, y)) << x << "," << y;
      ASSERT_EQ(at(x, y), at(x, 400 - y)) << x << "," << y;
    }
  }
}

}  // namespace
