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
// few units in its last place there, or a cosine just below 1. The sines
// there as glibc gives them, correctly rounded: fixed, as mingw's sin (which
// gives the game's values for every frame counter) is not glibc's here.
struct SineNearHalfPi {
  double x, sine;
};
constexpr SineNearHalfPi SinesNearHalfPi[] = {
    {0x1.921fb54442d18p+0, 0x1p+0},
    {0x1.921fb54442d17p+0, 0x1p+0},
    {0x1.921fb54442d19p+0, 0x1p+0},
    {-0x1.921fb54442d18p+0, -0x1p+0},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},
    {0x1.921fb54442d17p+1, 0x1.469898cc51702p-51},
    {0x1.921fb54442d19p+1, -0x1.72cece675d1fdp-52},
    {-0x1.921fb54442d18p+1, -0x1.1a62633145c07p-53},
    {0x1.2d97c7f3321d2p+2, -0x1p+0},
    {0x1.2d97c7f3321d1p+2, -0x1p+0},
    {0x1.2d97c7f3321d3p+2, -0x1p+0},
    {-0x1.2d97c7f3321d2p+2, 0x1p+0},
    {0x1.5fdbbe9bba775p+3, -0x1p+0},
    {0x1.5fdbbe9bba774p+3, -0x1p+0},
    {0x1.5fdbbe9bba776p+3, -0x1p+0},
    {-0x1.5fdbbe9bba775p+3, 0x1p+0},
    {0x1.88b2f704a9409p+10, -0x1.69e20a6f0f0efp-43},
    {0x1.88b2f704a9408p+10, -0x1.b4f1053787878p-42},
    {0x1.88b2f704a940ap+10, 0x1.2c3beb21e1e21p-44},
    {-0x1.88b2f704a9409p+10, 0x1.69e20a6f0f0efp-43},
    {0x1.2efdec30a2e8ap+14, 0x1p+0},
    {0x1.2efdec30a2e89p+14, 0x1p+0},
    {0x1.2efdec30a2e8bp+14, 0x1p+0},
    {-0x1.2efdec30a2e8ap+14, -0x1p+0},
    {0x1.7f7ec53a8d491p+20, -0x1.eacd7c60e9693p-34},
    {0x1.7f7ec53a8d49p+20, -0x1.7ab35f183a5a5p-32},
    {0x1.7f7ec53a8d492p+20, 0x1.0a9941cf8b4b6p-33},
    {-0x1.7f7ec53a8d491p+20, 0x1.eacd7c60e9693p-34},
    {0x1.6786d8e6e4748p+25, -0x1.8c20a49adad2ap-29},
    {0x1.6786d8e6e4747p+25, -0x1.63082926b6b4ap-27},
    {0x1.6786d8e6e4749p+25, 0x1.39efadb29296bp-28},
    {-0x1.6786d8e6e4748p+25, 0x1.8c20a49adad2ap-29},
    {0x1.2b9b0a15be611p+27, -0x1.4fb84495db2d1p-26},
    {0x1.2b9b0a15be61p+27, -0x1.a7dc224aed966p-25},
    {0x1.2b9b0a15be612p+27, 0x1.608f76d449a5dp-27},
    {-0x1.2b9b0a15be611p+27, 0x1.4fb84495db2d1p-26},
    {0x1.7681cc9b2df96p+28, -0x1.1d32adda8fc3p-28},
    {0x1.7681cc9b2df95p+28, -0x1.11d32adda8fcp-24},
    {0x1.7681cc9b2df97p+28, 0x1.dc59aa44ae076p-25},
    {-0x1.7681cc9b2df96p+28, 0x1.1d32adda8fc3p-28},
    {0x1.7681cc9b2df96p+29, -0x1.1d32adda8fc3p-27},
    {0x1.7681cc9b2df95p+29, -0x1.11d32adda8fb6p-23},
    {0x1.7681cc9b2df97p+29, 0x1.dc59aa44ae069p-24},
    {-0x1.7681cc9b2df96p+29, 0x1.1d32adda8fc3p-27},
};

TEST(DosMaths, SineIsWithinOneUnitInTheLastPlaceNearMultiplesOfHalfPi) {
  for (const SineNearHalfPi& c : SinesNearHalfPi) {
    const double ulp = std::nextafter(std::fabs(c.sine), 1e300) - std::fabs(c.sine);
    EXPECT_LE(std::fabs(sine(c.x) - c.sine), ulp) << "x = " << c.x;
  }
}

#ifdef __GLIBC__
// The fixed sines are the host's, where the host is glibc.
TEST(DosMaths, TheFixedSinesNearHalfPiAreGlibcs) {
  for (const SineNearHalfPi& c : SinesNearHalfPi) EXPECT_EQ(std::sin(c.x), c.sine) << "x = " << c.x;
}
#endif

TEST(DosMaths, SineKeepsTheSignsAndValuesOfTheEdges) {
  EXPECT_EQ(sine(0.0), 0.0);
  EXPECT_TRUE(std::signbit(sine(-0.0)));
  EXPECT_EQ(sine(1e-300), 1e-300);
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
