// The desktop host's picture logic, without a display: the DAC expansion,
// the layout in a window, the retrace clock and the beam-timed border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/monitor/picture_layout.h"
#include "platform/monitor/window_image.h"
#include "platform/pc/border_beam.h"
#include "platform/pc/dac_colours.h"
#include "platform/pc/retrace_schedule.h"
#include "platform/pc/vga_state.h"

namespace {

TEST(DacColours, SixBitValuesSpreadOverEightBits) {
  const std::pair<int, int> values[] = {{0, 0},    {1, 4},    {15, 60},  {16, 65}, {31, 125},
                                        {32, 130}, {48, 195}, {62, 251}, {63, 255}};
  for (const auto& [six, eight] : values) {
    EXPECT_EQ(expand_dac_value(static_cast<std::uint8_t>(six)), eight) << six;
  }
  EXPECT_EQ(dac_to_argb(63, 0, 32), 0xFFFF0082u);
}

TEST(VgaState, DacEntriesKeepOnlySixBits) {
  auto vga = std::make_unique<VgaState>();
  load_dac_entry(*vga, 3, 63, 32, 1);
  EXPECT_EQ(vga->palette[3], 0xFFFF8204u);
  load_dac_entry(*vga, 3, 64 + 63, 0, 0);
  EXPECT_EQ(vga->palette[3], 0xFFFF0000u);
}

constexpr std::uint32_t Red = 0xFFFF0000u, Blue = 0xFF0000FFu, White = 0xFFFFFFFFu,
                        Black = 0xFF000000u;

// A screen of alternating white and black pixels: the hardest case for a
// scaler, every pixel edge is a full-contrast edge.
std::unique_ptr<VgaState> checkerboard() {
  auto vga = std::make_unique<VgaState>();
  for (int i = 0; i < ScreenSize; ++i)
    vga->screen.pixels[i] = static_cast<std::uint8_t>((i % 320 + i / 320) % 2);
  load_dac_entry(*vga, 0, 0, 0, 0);
  load_dac_entry(*vga, 1, 63, 63, 63);
  return vga;
}

std::vector<std::uint32_t> compose(WindowImage& frame, const VgaState& vga, int width, int height,
                                   const std::vector<std::uint32_t>& lines) {
  size_window_image(frame, width, height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height, 0x12345678u);
  compose_window_image(frame, vga, lines.data(), static_cast<int>(lines.size()), out.data(), width);
  return out;
}

TEST(WindowImage, WholeNumberScaleCopiesEveryPixelWithoutBlending) {
  auto vga = checkerboard();
  WindowImage frame;
  const std::vector<std::uint32_t> lines(416, Red);
  const auto out = compose(frame, *vga, 1640, 1248, lines);
  // The picture: 1600 x 1200 at (20, 24), each VGA pixel 5 wide and 6 high.
  for (int y = 0; y < 1248; ++y) {
    for (int x = 0; x < 1640; ++x) {
      const bool in_picture = x >= 20 && x < 1620 && y >= 24 && y < 1224;
      const std::uint32_t expected =
          in_picture ? ((x - 20) / 5 + (y - 24) / 6) % 2 ? White : Black : Red;
      ASSERT_EQ(out[y * 1640 + x], expected) << x << "," << y;
    }
  }
}

TEST(WindowImage, OtherScalesBlendOnlyTheColumnsAndRowsThatStraddleAnEdge) {
  auto vga = checkerboard();
  WindowImage frame;
  const std::vector<std::uint32_t> lines(416, Blue);
  const auto out = compose(frame, *vga, 960, 720, lines);
  const Rect p = frame.layout.picture;
  int blended_columns = 0, blended_rows = 0;
  for (int x = p.x; x < p.x + p.w; ++x) {
    const std::uint32_t v = out[(p.y + 1) * 960 + x];
    blended_columns += v != White && v != Black;
  }
  for (int y = p.y; y < p.y + p.h; ++y) {
    const std::uint32_t v = out[y * 960 + p.x + 1];
    blended_rows += v != White && v != Black;
  }
  // 923 columns over 320 pixels: at most one blended column per edge.
  EXPECT_GT(blended_columns, 0);
  EXPECT_LE(blended_columns, 319);
  EXPECT_LE(blended_rows, 199);
  // A blended pixel is grey, between its two neighbours' colours.
  for (int x = p.x; x < p.x + p.w; ++x) {
    const std::uint32_t v = out[(p.y + 1) * 960 + x];
    ASSERT_TRUE((v & 0xFF) == (v >> 8 & 0xFF) && (v & 0xFF) == (v >> 16 & 0xFF)) << x;
  }
  // Black outside the monitor, the border inside it.
  EXPECT_EQ(out[0], Black);
  EXPECT_EQ(out[frame.layout.monitor.y * 960 + frame.layout.monitor.x], Blue);
  EXPECT_EQ(out[(p.y + p.h) * 960 + p.x], Blue);
}

TEST(WindowImage, ShowsTheDacAsItStandsAndTheBorderLineByLine) {
  auto vga = std::make_unique<VgaState>();
  load_dac_entry(*vga, 0, 0, 0, 63);
  std::vector<std::uint32_t> lines(416, Black);
  std::fill(lines.begin(), lines.begin() + 208, Red);  // the top half of the beam's sweep
  WindowImage frame;
  auto out = compose(frame, *vga, 960, 720, lines);
  const Rect m = frame.layout.monitor, p = frame.layout.picture;
  EXPECT_EQ(out[(p.y + 5) * 960 + p.x + 5], Blue);
  EXPECT_EQ(out[m.y * 960 + m.x], Red);                              // top border
  EXPECT_EQ(out[(m.y + m.h / 4) * 960 + m.x], Red);                  // left, upper half
  EXPECT_EQ(out[(m.y + 3 * m.h / 4) * 960 + m.x + m.w - 1], Black);  // right, lower half
  // A palette write recolours the picture already drawn.
  load_dac_entry(*vga, 0, 63, 63, 63);
  out = compose(frame, *vga, 960, 720, lines);
  EXPECT_EQ(out[(p.y + 5) * 960 + p.x + 5], White);
}

struct LayoutCase {
  int width, height;
  Rect picture;
};

TEST(PictureLayout, FourThreePictureInsideAThinBorderCentredInTheWindow) {
  const LayoutCase cases[] = {
      // The default window: 720 / 249.6 units, a border of 12 and 14 pixels.
      {960, 720, {18, 14, 923, 692}},
      // Room for exactly 5 units: 1600 x 1200, every pixel 5 x 6.
      {1640, 1248, {20, 24, 1600, 1200}},
      // Wide window: bars left and right.
      {1920, 720, {498, 14, 923, 692}},
      // Tall window: bars above and below.
      {656, 1000, {8, 260, 640, 480}},
  };
  for (const LayoutCase& c : cases) {
    const PictureLayout layout = layout_picture(c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(layout.picture.x, c.picture.x);
    EXPECT_EQ(layout.picture.y, c.picture.y);
    EXPECT_EQ(layout.picture.w, c.picture.w);
    EXPECT_EQ(layout.picture.h, c.picture.h);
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

TEST(PictureLayout, TinyAndOddWindowsStillGetAWholePicture) {
  auto vga = checkerboard();
  for (auto [w, h] :
       {std::pair{1, 1}, std::pair{100000, 3}, std::pair{200, 150}, std::pair{333, 1000}}) {
    WindowImage frame;
    const auto out = compose(frame, *vga, w, h, std::vector<std::uint32_t>(416, Red));
    const Rect p = frame.layout.picture;
    EXPECT_GE(p.w, 1);
    EXPECT_GE(p.h, 1);
    // Every picture pixel written, scaled down or not: each is black or white.
    for (int y = p.y; y < p.y + p.h; ++y) {
      for (int x = p.x; x < p.x + p.w; ++x) {
        const std::uint32_t v = out[static_cast<std::size_t>(y) * w + x];
        ASSERT_TRUE(v == Black || v == White || (v & 0xFF) == (v >> 16 & 0xFF))
            << w << "x" << h << " at " << x << "," << y;
      }
    }
  }
}

// At multiple k each VGA row is floor(1.2 k) or ceil(1.2 k) screen rows
// high, the boundaries at the screen rows nearest 1.2 k y: a pattern of five
// VGA rows in 6 k screen rows, 240 k for the 200.
TEST(PictureLayout, IntegerScalingGivesEachVgaRowTheWholeRowsNearestItsPlace) {
  struct Case {
    int multiple;
    int heights[5];  // of VGA rows 0 to 4, and again for every five after
  };
  const Case cases[] = {
      {1, {1, 1, 2, 1, 1}}, {2, {2, 3, 2, 3, 2}}, {3, {4, 3, 4, 3, 4}},
      {4, {5, 5, 4, 5, 5}}, {5, {6, 6, 6, 6, 6}}, {6, {7, 7, 8, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("multiple " + std::to_string(c.multiple));
    EXPECT_EQ(whole_row_top(c.multiple, 0), 0);
    for (int y = 0; y < 200; ++y) {
      ASSERT_EQ(whole_row_top(c.multiple, y + 1) - whole_row_top(c.multiple, y), c.heights[y % 5])
          << "VGA row " << y;
    }
    EXPECT_EQ(whole_row_top(c.multiple, 200), 240 * c.multiple);
    // The window just large enough for this multiple, and a row or a column
    // short of it.
    const int w = 320 * c.multiple + 10, h = 240 * c.multiple + 6;
    const PictureLayout fits = layout_picture(w, h, PictureScaling::Integer);
    EXPECT_EQ(fits.multiple, c.multiple);
    EXPECT_EQ(fits.picture.w, 320 * c.multiple);
    EXPECT_EQ(fits.picture.h, 240 * c.multiple);
    EXPECT_EQ(fits.picture.x, 5);
    EXPECT_EQ(fits.picture.y, 3);
    EXPECT_EQ(layout_picture(w, h - 7, PictureScaling::Integer).multiple, c.multiple - 1);
    EXPECT_EQ(layout_picture(w - 11, h, PictureScaling::Integer).multiple, c.multiple - 1);
  }
  EXPECT_EQ(layout_picture(1000, 750).multiple, 0) << "the smooth picture has none";
}

// Every screen pixel of the picture is one VGA pixel's colour, the one whose
// block it lies in: nothing is blended, across or down.
TEST(WindowImage, IntegerScalingDrawsEachVgaPixelAsABlockOfItsOwnColour) {
  auto vga = checkerboard();
  for (const int multiple : {1, 2, 3, 4}) {
    SCOPED_TRACE("multiple " + std::to_string(multiple));
    WindowImage frame;
    frame.scaling = PictureScaling::Integer;
    const int width = 320 * multiple + 40, height = 240 * multiple + 30;
    const auto out = compose(frame, *vga, width, height, std::vector<std::uint32_t>(416, Red));
    const Rect p = frame.layout.picture;
    ASSERT_EQ(p.w, 320 * multiple);
    ASSERT_EQ(p.h, 240 * multiple);
    int vga_y = 0;
    for (int y = 0; y < p.h; ++y) {
      if (y == whole_row_top(multiple, vga_y + 1)) ++vga_y;
      for (int x = 0; x < p.w; ++x) {
        const std::uint32_t expected = (x / multiple + vga_y) % 2 ? White : Black;
        ASSERT_EQ(out[static_cast<std::size_t>(p.y + y) * width + p.x + x], expected)
            << x << "," << y;
      }
    }
    // The border around it, black bars beyond.
    EXPECT_EQ(out[static_cast<std::size_t>(p.y) * width + p.x - 1], Red);
    EXPECT_EQ(out[0], Black);
  }
}

TEST(RetraceSchedule, SeventyPointZeroEightSixHertzWithoutDrift) {
  RetraceSchedule schedule = start_retrace_schedule(1'000);
  EXPECT_EQ(next_retrace(schedule, 1'000), 1'000 + 14'268'123);
  std::int64_t retrace = 0;
  for (int i = 2; i <= 70'086 * 10; ++i) retrace = next_retrace(schedule, retrace);
  // 700,860 periods of 25.175 MHz / (800 x 449) are 10,000,001,... ns.
  const std::int64_t expected =
      1'000 + static_cast<std::int64_t>(70'086 * 10) * 14'368'000'000 / 1007;
  EXPECT_EQ(retrace, expected);
  EXPECT_NEAR(static_cast<double>(retrace - 1'000) / 1e9, 700'860 / 70.0863, 1e-3);
}

TEST(RetraceSchedule, AnOverrunWaitsForTheNextRetraceWithoutCatchingUp) {
  RetraceSchedule schedule = start_retrace_schedule(0);
  const double period = 14'368'000'000.0 / 1007;
  // Busy for three and a half periods: the retraces in between are gone.
  const std::int64_t late = static_cast<std::int64_t>(3.5 * period);
  EXPECT_EQ(next_retrace(schedule, late), static_cast<std::int64_t>(4 * 14'368'000'000LL / 1007));
  EXPECT_EQ(next_retrace(schedule, late + 1),
            static_cast<std::int64_t>(5 * 14'368'000'000LL / 1007));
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
