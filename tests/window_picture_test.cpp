// The desktop host's picture logic, without a display: the DAC expansion,
// the layout in a window, the retrace clock and the beam-timed border.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/host/border_beam.h"
#include "platform/host/dac_colours.h"
#include "platform/host/picture_layout.h"
#include "platform/host/retrace_schedule.h"
#include "platform/host/vga_state.h"

namespace {

TEST(DacColours, SixBitValuesSpreadOverEightBits) {
  const std::pair<int, int> values[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {31, 125},
                                        {32, 130}, {48, 195}, {62, 251}, {63, 255}};
  for (const auto& [six, eight] : values) {
    EXPECT_EQ(expand_dac_value(static_cast<std::uint8_t>(six)), eight) << six;
  }
  EXPECT_EQ(dac_to_argb(63, 0, 32), 0xFFFF0082u);
}

TEST(VgaState, PictureGoesThroughTheDacAsItStandsAndScalesByWholePixels) {
  auto vga = std::make_unique<VgaState>();
  vga->screen.pixels[0] = 7;
  vga->screen.pixels[1] = 9;
  vga->screen.pixels[320] = 9;
  load_dac_entry(*vga, 7, 63, 0, 0);
  load_dac_entry(*vga, 9, 0, 0, 63);
  std::vector<std::uint32_t> out(960 * 800);
  expand_picture(*vga, 3, 4, out.data(), 960);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out[y * 960 + x], 0xFFFF0000u) << x << "," << y;
    EXPECT_EQ(out[y * 960 + 3], 0xFF0000FFu) << y;
  }
  EXPECT_EQ(out[4 * 960], 0xFF0000FFu);
  // A later palette write recolours what is already drawn.
  load_dac_entry(*vga, 7, 0, 63, 0);
  expand_picture(*vga, 3, 4, out.data(), 960);
  EXPECT_EQ(out[0], 0xFF00FF00u);
}

struct LayoutCase {
  int width, height;
  Rect picture;
  int scale_x, scale_y;
};

TEST(PictureLayout, FourThreePictureInsideAThinBorderCentredInTheWindow) {
  const LayoutCase cases[] = {
      // The default window: 720 / 249.6 units, a border of 12 and 14 pixels.
      {960, 720, {18, 14, 923, 692}, 3, 4},
      // Room for exactly 5 units: 1600 x 1200, a sharp 5 x 6 prescale.
      {1640, 1248, {20, 24, 1600, 1200}, 5, 6},
      // Wide window: bars left and right.
      {1920, 720, {498, 14, 923, 692}, 3, 4},
      // Tall window: bars above and below.
      {656, 1000, {8, 260, 640, 480}, 2, 3},
  };
  for (const LayoutCase& c : cases) {
    const PictureLayout layout = layout_picture(c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(layout.picture.x, c.picture.x);
    EXPECT_EQ(layout.picture.y, c.picture.y);
    EXPECT_EQ(layout.picture.w, c.picture.w);
    EXPECT_EQ(layout.picture.h, c.picture.h);
    EXPECT_EQ(layout.scale_x, c.scale_x);
    EXPECT_EQ(layout.scale_y, c.scale_y);
    EXPECT_NEAR(double(layout.picture.w) / layout.picture.h, 4.0 / 3.0, 0.005);
    // The border is the same width on opposite sides, and all fits the window.
    EXPECT_EQ(layout.picture.x - layout.monitor.x,
              layout.monitor.x + layout.monitor.w - layout.picture.x - layout.picture.w);
    EXPECT_GE(layout.monitor.x, 0);
    EXPECT_GE(layout.monitor.y, 0);
    EXPECT_LE(layout.monitor.x + layout.monitor.w, c.width);
    EXPECT_LE(layout.monitor.y + layout.monitor.h, c.height);
  }
}

TEST(PictureLayout, DegenerateWindowsStillGetAPicture) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{100000, 3}}) {
    const PictureLayout layout = layout_picture(w, h);
    EXPECT_GE(layout.picture.w, 1);
    EXPECT_GE(layout.picture.h, 1);
    EXPECT_GE(layout.scale_x, 1);
    EXPECT_GE(layout.scale_y, 1);
  }
}

TEST(RetraceSchedule, SeventyPointZeroEightSixHertzWithoutDrift) {
  RetraceSchedule schedule = start_retrace_schedule(1'000);
  EXPECT_EQ(next_retrace(schedule, 1'000), 1'000 + 14'268'123);
  std::int64_t retrace = 0;
  for (int i = 2; i <= 70'086 * 10; ++i) retrace = next_retrace(schedule, retrace);
  // 700,860 periods of 25.175 MHz / (800 x 449) are 10,000,001,... ns.
  const std::int64_t expected = 1'000 + static_cast<std::int64_t>(70'086 * 10) * 14'368'000'000 / 1007;
  EXPECT_EQ(retrace, expected);
  EXPECT_NEAR(static_cast<double>(retrace - 1'000) / 1e9, 700'860 / 70.0863, 1e-3);
}

TEST(RetraceSchedule, AnOverrunWaitsForTheNextRetraceWithoutCatchingUp) {
  RetraceSchedule schedule = start_retrace_schedule(0);
  const double period = 14'368'000'000.0 / 1007;
  // Busy for three and a half periods: the retraces in between are gone.
  const std::int64_t late = static_cast<std::int64_t>(3.5 * period);
  EXPECT_EQ(next_retrace(schedule, late), static_cast<std::int64_t>(4 * 14'368'000'000LL / 1007));
  EXPECT_EQ(next_retrace(schedule, late + 1), static_cast<std::int64_t>(5 * 14'368'000'000LL / 1007));
  // Exactly on a retrace counts as past it.
  const std::int64_t on_sixth = 6 * 14'368'000'000LL / 1007;
  EXPECT_EQ(next_retrace(schedule, on_sixth), 7 * 14'368'000'000LL / 1007);
}

TEST(BorderBeam, EachLineShowsEntryZeroAsTheBeamPassedIt) {
  BorderBeam beam;
  const std::uint32_t red = dac_to_argb(63, 0, 0), black = dac_to_argb(0, 0, 0);
  const double period = 14'368'000'000.0 / 1007;
  // The game works for the first quarter of the period, then waits in black.
  record_border_colour(beam, 0, red);
  record_border_colour(beam, static_cast<std::int64_t>(period / 4), black);
  std::uint32_t lines[416];
  finish_border_period(beam, lines, 416);
  int red_lines = 0;
  for (std::uint32_t line : lines) red_lines += line == red;
  EXPECT_EQ(red_lines, 104);
  EXPECT_EQ(lines[0], red);
  EXPECT_EQ(lines[415], black);

  // Nothing written in the next period: the colour last set holds throughout.
  finish_border_period(beam, lines, 416);
  for (std::uint32_t line : lines) ASSERT_EQ(line, black);
}

}  // namespace
