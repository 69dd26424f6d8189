/*
 * Checks how the 256 palette entries and the four-index white band change from frame to frame.
 * Most cases start from a reset headless platform, let draw_base_palette or update_frame_palette
 * write entries, then read back the DAC and the write count. The band is handed on by the caller:
 * update_frame_palette shows the band it is given and advance_monster_band then moves it for the
 * next frame, so the refresh comes first. The band and the wall grey are also checked from the
 * frame number alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "palette/base_palette.h"
#include "palette/frame_palette.h"
#include "palette/monster_band.h"
#include "palette/wall_grey.h"
#include "platform/hosts/headless/headless.h"
#include "platform/platform.h"

namespace {

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb White{63, 63, 63};

// The casts wrap at 256, so m0 has to be 252 or less for four consecutive indices; the tests pass
// 50 to 149.
MonsterBand band_from(int m0) {
  const auto b = static_cast<std::uint8_t>(m0);
  return MonsterBand{{b, static_cast<std::uint8_t>(b + 1), static_cast<std::uint8_t>(b + 2),
                      static_cast<std::uint8_t>(b + 3)}};
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { headless_reset(); }
  static Rgb entry(int index) { return headless_dac()[index]; }
};

TEST_F(PaletteTest, BasePaletteLoadsTheFourRampsAndTheInitialBandInWhite) {
  MonsterBand band = InitialBand;
  draw_base_palette(false, band);
  EXPECT_EQ(headless_palette_write_count(), 256u + 4u);
  EXPECT_EQ(band.indices, InitialBand.indices);
  // Four ramps of 64 join end to end: red rises, red gives way to blue, blue to green, and green
  // falls to black. Entry 100 is 36 into the second, so red is 63 - 36 = 27 and blue is 36.
  // Entries 49 and 54 show where the white stops.
  const std::pair<int, Rgb> entries[] = {
      {0, {0, 0, 0}},     {1, {1, 0, 0}},    {49, {49, 0, 0}},  {50, White},
      {53, White},        {54, {54, 0, 0}},  {63, {63, 0, 0}},  {64, {63, 0, 0}},
      {100, {27, 0, 36}}, {127, {0, 0, 63}}, {128, {0, 0, 63}}, {160, {0, 32, 31}},
      {191, {0, 63, 0}},  {192, {0, 63, 0}}, {254, {0, 1, 0}},  {255, {0, 0, 0}},
  };
  for (const auto& [index, colour] : entries) EXPECT_EQ(entry(index), colour) << "entry " << index;
}

TEST_F(PaletteTest, BasePaletteWithNomonsterHasNoWhiteAndTheBandOfFour255s) {
  MonsterBand band = InitialBand;
  draw_base_palette(true, band);
  EXPECT_EQ(headless_palette_write_count(), 256u);
  EXPECT_EQ(band.indices, NoMonsterBand.indices);
  for (int index = 50; index <= 53; ++index) {
    EXPECT_EQ(entry(index), (Rgb{static_cast<std::uint8_t>(index), 0, 0}));
  }
}

struct TellingRow {
  std::int32_t n;
  int white_m0;   // the band in force during the iteration, shown white
  int return_m0;  // the band the refresh leaves
  Rgb trail;
  int grey;
};

// The rows sit where something turns: the start, a step of the band, a change of grey, both ends
// of the band's swing. At n = 188 the iteration still shows 148 white and leaves 149 for the next
// one.
TEST_F(PaletteTest, FrameRefreshTellingRows) {
  const TellingRow rows[] = {
      {0, 50, 100, {31, 31, 31}, 49},  {1, 100, 100, {34, 34, 34}, 49},
      {2, 100, 100, {37, 38, 37}, 49}, {3, 100, 101, {40, 42, 40}, 49},
      {4, 101, 101, {43, 45, 42}, 49}, {5, 101, 101, {46, 48, 45}, 36},
      {35, 112, 112, {12, 3, 21}, 0},  {188, 148, 149, {61, 6, 23}, 0},
      {243, 149, 148, {57, 0, 3}, 16}, {619, 51, 50, {13, 33, 0}, 16},
      {674, 50, 51, {24, 46, 9}, 49},
  };
  for (const TellingRow& row : rows) {
    headless_reset();
    MonsterBand band = band_from(row.white_m0);
    update_frame_palette(row.n, false, band);
    advance_monster_band(band, row.n, false);
    SCOPED_TRACE("n = " + std::to_string(row.n));
    // Four of these writes are the white band; the refresh with nomonster makes 257.
    EXPECT_EQ(headless_palette_write_count(), 261u);
    EXPECT_EQ(band.indices, band_from(row.return_m0).indices);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entry(row.white_m0 + i), White);
    EXPECT_NE(entry(row.white_m0 - 1), White);
    EXPECT_NE(entry(row.white_m0 + 4), White);
    EXPECT_EQ(entry(254), row.trail);
    const auto grey = static_cast<std::uint8_t>(row.grey);
    EXPECT_EQ(entry(255), (Rgb{grey, grey, grey}));
  }
}

TEST_F(PaletteTest, RefreshRestoresTheOldBandAndNeverWritesEntryZero) {
  MonsterBand band = InitialBand;
  draw_base_palette(false, band);
  set_palette_entry(0, 63, 0, 0);  // the timing bar's red
  band = band_from(100);           // the band in force once the first frame is drawn
  update_frame_palette(1, false, band);
  for (int index = 50; index <= 53; ++index) {
    EXPECT_EQ(entry(index), (Rgb{static_cast<std::uint8_t>(index), 0, 0}));
  }
  EXPECT_EQ(entry(0), (Rgb{63, 0, 0}));
}

TEST_F(PaletteTest, RefreshWithNomonsterPaintsNothingWhiteAndKeepsTheBand) {
  MonsterBand band = NoMonsterBand;
  update_frame_palette(188, true, band);
  advance_monster_band(band, 188, true);
  EXPECT_EQ(headless_palette_write_count(), 257u);
  EXPECT_EQ(band.indices, NoMonsterBand.indices);
  // Stops before 254 and 255, which hold the trail and the wall grey.
  for (int index = 1; index < 254; ++index) EXPECT_NE(entry(index), White) << index;
}

TEST(MonsterBand, DwellsFiftyFiveFramesAtEachEndAndMovesAtMostOneAFrame) {
  // 188 to 242 and 619 to 673 are 55 frames each, and the frames just outside are one index away.
  for (std::int32_t n = 188; n <= 242; ++n) EXPECT_EQ(band_for_frame(n).indices[0], 149) << n;
  EXPECT_EQ(band_for_frame(187).indices[0], 148);
  EXPECT_EQ(band_for_frame(243).indices[0], 148);
  for (std::int32_t n = 619; n <= 673; ++n) EXPECT_EQ(band_for_frame(n).indices[0], 50) << n;
  EXPECT_EQ(band_for_frame(618).indices[0], 51);
  EXPECT_EQ(band_for_frame(674).indices[0], 51);
  for (std::int32_t n = 0; n < 2000; ++n) {
    const int step = band_for_frame(n + 1).indices[0] - band_for_frame(n).indices[0];
    ASSERT_LE(std::abs(step), 1) << n;
  }
}

TEST(WallGrey, PulsesOverSeventyFiveFrames) {
  // The squares of 7 down to 0 and back, five frames a step: frame 188 is 38 into its pulse, so
  // step 7, black. The last step and the first are both 49, so the brightest grey lasts ten frames
  // across the join.
  const int greys[15] = {49, 36, 25, 16, 9, 4, 1, 0, 1, 4, 9, 16, 25, 36, 49};
  for (std::int32_t n = 0; n < 750; ++n) EXPECT_EQ(wall_grey(n), greys[n % 75 / 5]) << n;
}

// After about 355 days of play the frame counter wraps negative; every colour
// must still be one the DAC holds and the band four consecutive indices.
TEST_F(PaletteTest, RefreshStaysInRangeAcrossTheFrameCounterWrap) {
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  // A failed ASSERT ends only this call of the lambda; the loop below goes on to the next frame
  // number.
  const auto check = [&](std::int32_t n) {
    MonsterBand band = InitialBand;
    update_frame_palette(n, false, band);
    advance_monster_band(band, n, false);
    for (int index = 0; index < 256; ++index) {
      for (std::uint8_t value : entry(index))
        ASSERT_LE(value, 63) << "n " << n << " entry " << index;
    }
    ASSERT_GE(band.indices[0], 50) << n;
    ASSERT_LE(band.indices[0], 150) << n;
    for (int i = 1; i < 4; ++i) ASSERT_EQ(band.indices[i], band.indices[0] + i) << n;
  };
  // Covers the last frames before the wrap, the first after it, and the negative ones that lead
  // back to zero. Counting inwards from Max and Min keeps the arithmetic here from overflowing.
  for (std::int32_t i = 0; i < 2000; ++i) {
    check(Max - i);
    check(Min + i);
    check(-i);
  }
}

}  // namespace
