// The DOS build computes its sines itself; the plasma it draws must be the
// one the host's C library gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "palette/trail_colour.h"
#include "platform/hosts/dos/runtime/maths/sine.h"
#include "tools/dos_maths/dos_maths.h"
#include "tools/dos_maths/frame_maths.h"

namespace {

TEST(DosMaths, RingTableIsTheNativeOne) {
  auto native = std::make_unique<RingTable>();
  auto dos = std::make_unique<RingTable>();
  build_ring_table(*native);
  dos_build_ring_table(*dos);
  for (int i = 0; i < RingTableSize; ++i) {
    ASSERT_EQ(native->entries[i], dos->entries[i])
        << "column " << i % RingTableWidth << ", row " << i / RingTableWidth;
  }
}

void expect_same_frame_maths(std::int32_t frame) {
  const FrameMaths native = frame_maths(frame, compute_layer_offsets, band_for_frame, trail_colour);
  const FrameMaths dos =
      frame_maths(frame, dos_compute_layer_offsets, dos_band_for_frame, dos_trail_colour);
  ASSERT_TRUE(native == dos) << "frame " << frame;
}

// A game of over an hour from the start, both ends of the counter, and a
// million counters from anywhere.
TEST(DosMaths, FramesGiveTheNativeLayersBandAndTrail) {
  for (std::int32_t frame = 0; frame < 300'000; ++frame) expect_same_frame_maths(frame);
  for (std::int32_t k = 0; k < 1000; ++k) {
    expect_same_frame_maths(std::numeric_limits<std::int32_t>::max() - k);
    expect_same_frame_maths(std::numeric_limits<std::int32_t>::min() + k);
  }
  std::mt19937 random(20261222);
  for (int i = 0; i < 1'000'000; ++i) expect_same_frame_maths(static_cast<std::int32_t>(random()));
}

// Near the multiples of pi/2 the reduction decides everything: a sine of a
// few units in its last place there, or a cosine just below 1.
TEST(DosMaths, SineIsWithinOneUnitInTheLastPlaceNearMultiplesOfHalfPi) {
  for (double k : {1.0, 2.0, 3.0, 7.0, 1e3, 12345.0, 1e6, 3e7, 1e8, 2.5e8, 5e8}) {
    const double multiple = k * (M_PI / 2);
    for (double x :
         {multiple, std::nextafter(multiple, 0.0), std::nextafter(multiple, 1e300), -multiple}) {
      const double expected = std::sin(x);
      const double ulp = std::nextafter(std::fabs(expected), 1e300) - std::fabs(expected);
      EXPECT_LE(std::fabs(sine(x) - expected), ulp) << "x = " << x;
    }
  }
}

TEST(DosMaths, SineKeepsTheSignsAndValuesOfTheEdges) {
  EXPECT_EQ(sine(0.0), 0.0);
  EXPECT_TRUE(std::signbit(sine(-0.0)));
  EXPECT_EQ(sine(1e-300), 1e-300);
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
