// The PC's monitor under a host of the test's own, on a clock the test turns
// by hand: the retrace each wait aims for, the picture shown before the
// sleep, and the border as the beam saw palette entry 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/pc_host.h"
#include "platform/pc/dac_colours.h"
#include "platform/pc/retrace_schedule.h"
#include "platform/platform.h"

namespace {

constexpr int Width = 960, Height = 720;
constexpr std::uint32_t Red = dac_to_argb(63, 0, 0), Black = dac_to_argb(0, 0, 0);

// The n-th retrace after the mode was set at time 0.
constexpr std::int64_t retrace(std::int64_t n) { return n * RetracePeriodNsTimes1007 / 1007; }

// The host's side of the wait: a clock that moves only when the game works
// or sleeps, and what each wait showed and slept until.
struct FakeHost {
  std::int64_t now_ns = 0;
  std::vector<std::int64_t> slept_until;
  std::vector<std::int64_t> shown_for;  // the retrace each picture was shown for
  std::vector<std::uint32_t> window = std::vector<std::uint32_t>(Width * Height);
};
FakeHost host;

}  // namespace

std::int64_t host_clock_ns(Pc&) { return host.now_ns; }
void host_switch_mode(Pc&, int) {}
void host_show_retrace(Pc& pc, std::int64_t retrace_ns) {
  EXPECT_EQ(host.shown_for.size(), host.slept_until.size()) << "shown before the sleep";
  host.shown_for.push_back(retrace_ns);
  draw_monitor_window(pc.monitor, host.window.data(), Width, Height, Width);
}
std::int64_t host_wait_for_retrace(Pc&, std::int64_t retrace_ns) {
  host.slept_until.push_back(retrace_ns);
  host.now_ns = retrace_ns;
  return retrace_ns;
}
void host_take_input(Pc&) {}
bool host_wait_for_input(Pc&) { return false; }
void host_print(Pc&, const std::string&) {}

namespace {

class PcOnAFakeClock : public ::testing::Test {
 protected:
  void SetUp() override {
    host = FakeHost{};
    restart_pc();
    set_video_mode(GraphicsMode);
  }

  void work_for(std::int64_t ns) { host.now_ns += ns; }
  void set_entry_zero(std::uint8_t red) { set_palette_entry(0, red, 0, 0); }
  void wait() { wait_vertical_retrace(); }

  // One frame as the "debug" timing bar shows it: red while the game works,
  // black while it waits for the retrace.
  void debug_frame(std::int64_t work_ns) {
    set_entry_zero(63);
    work_for(work_ns);
    set_entry_zero(0);
    wait();
  }

  // The rows of the monitor's left border that show red, top to bottom,
  // in the picture the latest wait showed.
  std::vector<bool> red_border_rows() const {
    const Rect& monitor = the_pc().monitor.window.layout.monitor;
    std::vector<bool> red;
    for (int y = monitor.y; y < monitor.y + monitor.h; ++y) {
      const std::uint32_t pixel = host.window[static_cast<std::size_t>(y) * Width + monitor.x];
      EXPECT_TRUE(pixel == Red || pixel == Black) << "row " << y;
      red.push_back(pixel == Red);
    }
    return red;
  }

  // How many rows from the top are red, checking that the rest are black.
  int red_rows_on_top() const {
    const std::vector<bool> red = red_border_rows();
    int top = 0;
    while (top < static_cast<int>(red.size()) && red[top]) ++top;
    for (std::size_t y = top; y < red.size(); ++y)
      EXPECT_FALSE(red[y]) << "a red row below the black, at " << y;
    return top;
  }
};

TEST_F(PcOnAFakeClock, EachWaitSleepsUntilTheNextRetraceWithThePictureAlreadyShown) {
  work_for(1'000'000);
  wait();
  work_for(retrace(1) / 2);
  wait();
  EXPECT_EQ(host.slept_until, (std::vector<std::int64_t>{retrace(1), retrace(2)}));
  EXPECT_EQ(host.shown_for, host.slept_until);
}

// Busy past two retraces, the game waits for the first one to come: the
// missed ones are gone, and the next frame is not rushed to make them up.
TEST_F(PcOnAFakeClock, AMissedRetraceIsNotMadeUp) {
  work_for(retrace(2) + retrace(1) / 2);
  wait();
  work_for(1'000'000);
  wait();
  work_for(1'000'000);
  wait();
  EXPECT_EQ(host.slept_until, (std::vector<std::int64_t>{retrace(3), retrace(4), retrace(5)}));
}

struct BarCase {
  const char* name;
  std::int64_t work_ns;  // from the retrace to the black write
  int red_rows;          // of the border's 720 rows in a 960 x 720 window
};

// Each period's border shows the work of the frame that began at its
// retrace: the red share of the rows is the share of the period worked.
TEST_F(PcOnAFakeClock, TheTimingBarIsRedForTheShareOfThePeriodTheGameWorked) {
  const BarCase cases[] = {
      {"a quarter", retrace(1) / 4, 180},
      {"a half", retrace(1) / 2, 360},
      {"a tenth", retrace(1) / 10, 72},
      {"a quarter again", retrace(1) / 4, 180},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    debug_frame(c.work_ns);
    EXPECT_NEAR(red_rows_on_top(), c.red_rows, 2);
  }
  EXPECT_EQ(host.slept_until.size(), std::size(cases));
}

// Entry 0 written once and left alone: every later period's border keeps it.
TEST_F(PcOnAFakeClock, TheBorderKeepsEntryZeroFromPeriodToPeriod) {
  set_entry_zero(63);
  wait();
  EXPECT_EQ(red_rows_on_top(), 720);
  work_for(1'000'000);
  wait();
  EXPECT_EQ(red_rows_on_top(), 720);
  set_entry_zero(0);
  wait();
  EXPECT_EQ(red_rows_on_top(), 0);
}

}  // namespace
