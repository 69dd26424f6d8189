// The doubles the game's sines give, bit for bit, before any truncation:
// recorded once and the same on every CPU. The bytes the game shows hide an
// ulp's drift until a truncation happens to fall on it, somewhere in hours of
// play; a fused multiply-add, which GCC makes of a * b + c on ARM unless told
// not to, shows here at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "palette/monster_band.h"
#include "palette/trail_colour.h"
#include "plasma/layer_offsets.h"
#include "plasma/ring_table.h"
#include "tools/replay/sha256.h"

namespace {

std::string bits_sha256(const std::vector<double>& values) {
  return sha256_hex(values.data(), values.size() * sizeof(double));
}

// An hour of play from the start, and both ends of the frame counter.
std::vector<std::int32_t> frames() {
  std::vector<std::int32_t> frames;
  for (std::int32_t frame = 0; frame < 70 * 3600; ++frame) frames.push_back(frame);
  for (std::int32_t k = 0; k < 1000; ++k) {
    frames.push_back(std::numeric_limits<std::int32_t>::max() - k);
    frames.push_back(std::numeric_limits<std::int32_t>::min() + k);
  }
  return frames;
}

TEST(SineDoubles, RingHeightsAreTheRecordedOnes) {
  std::vector<double> heights;
  for (std::int32_t b = 0; b <= RingTableHeight / 2; ++b) {
    for (std::int32_t a = 0; a <= RingTableWidth / 2; ++a)
      heights.push_back(ring_height(a * a + b * b));
  }
  EXPECT_EQ(bits_sha256(heights),
            "c2fa8da5048897917504de424c06b6fc73c329a67fd370dd8e52071e47d90713");
}

TEST(SineDoubles, LayerPlacesAreTheRecordedOnes) {
  for (const bool nomonster : {false, true}) {
    std::vector<double> places;
    for (const std::int32_t frame : frames()) {
      const LayerPlaces p = layer_places(frame, nomonster);
      places.insert(places.end(), std::begin(p.column), std::end(p.column));
      places.insert(places.end(), std::begin(p.row), std::end(p.row));
    }
    EXPECT_EQ(bits_sha256(places),
              nomonster ? "b5090b52c881f7b279520b93cb01afe02224afd29d1bddf1f33f4ea830582aab"
                        : "55240dc1a7673dc611f3de8c71f16ece3d585cd03c99fe35586f51fc0e7868cc")
        << (nomonster ? "nomonster" : "plain");
  }
}

TEST(SineDoubles, BandSwingsAndTrailLevelsAreTheRecordedOnes) {
  std::vector<double> swings, levels;
  for (const std::int32_t frame : frames()) {
    swings.push_back(band_swing(frame));
    const TrailLevels l = trail_levels(frame);
    levels.insert(levels.end(), {l.red, l.green, l.blue});
  }
  EXPECT_EQ(bits_sha256(swings),
            "28df2392ddff2d2bda608105834c5fd2b620520c560ee6004c3401ff525f8278");
  EXPECT_EQ(bits_sha256(levels),
            "32e55fae5837301f5eab6bf325659a2f89e0eede8e943166535a4a53c3babdbd");
}

}  // namespace
