// The page's frame callbacks as the VGA's retraces, on a fake clock: a
// display that calls back from 10.5 to 144 times a second, once the page's
// work is done; a game whose frames take a given time and wait as the
// monitor's do; a page that stalls, and one that is hidden a while.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/hosts/web/frame_pacing.h"
#include "platform/pc/retrace_schedule.h"

namespace {

constexpr std::int64_t Ms = 1'000'000;
constexpr std::int64_t Period = RetracePeriodNsTimes1007 / 1007;

struct Stall {
  std::int64_t at_ns, length_ns;  // no callback from at_ns for length_ns
};

struct Display {
  double hertz;
  std::vector<Stall> stalls;
  // Hidden: no callback, and at its end the visitor's move resumes the game.
  std::vector<Stall> holds = {};
};

bool stalled(const std::vector<Stall>& stalls, std::int64_t at_ns) {
  for (const Stall& stall : stalls) {
    if (at_ns >= stall.at_ns && at_ns < stall.at_ns + stall.length_ns) return true;
  }
  return false;
}

struct PlayedFrame {
  std::int64_t start_ns;    // on the game's clock
  std::int64_t retrace_ns;  // its wait's
  bool shown;               // its picture the one its callback left
};

struct Callback {
  std::int64_t at_ns;
  int first_frame;  // index into PageRun::frames
  int frames;
};

struct PageRun {
  std::vector<PlayedFrame> frames;
  std::vector<Callback> callbacks;
};

// The game from its mode switch at 0 until run_ns: each callback comes at
// the first refresh of the display after the page's work of the one before.
PageRun run_page(const Display& display, std::int64_t work_ns, std::int64_t run_ns) {
  RetraceSchedule schedule = start_retrace_schedule(0);
  FramePacing pacing = start_frame_pacing(0);
  PageRun run;
  std::int64_t busy_until_ns = 0;
  for (int refresh = 0;; ++refresh) {
    const auto at = static_cast<std::int64_t>(refresh * 1e9 / display.hertz);
    if (at > run_ns) break;
    if (at < busy_until_ns) continue;
    if (stalled(display.stalls, at) || stalled(display.holds, at)) continue;
    // The first callback since the visitor came back resumes the game first.
    for (const Stall& hold : display.holds) {
      const std::int64_t back = hold.at_ns + hold.length_ns;
      if (back <= at && back > busy_until_ns) resume_frame_pacing(pacing, schedule, back);
    }
    Callback callback{at, static_cast<int>(run.frames.size()), 0};
    busy_until_ns = at;
    play_due_frames(pacing, at, [&](std::int64_t start_ns) -> std::optional<std::int64_t> {
      busy_until_ns += work_ns;
      const std::int64_t retrace = next_retrace(schedule, start_ns + work_ns);
      run.frames.push_back({start_ns, retrace, shown_at_callback(pacing, retrace)});
      ++callback.frames;
      return retrace;
    });
    run.callbacks.push_back(callback);
  }
  return run;
}

// The frames the VGA shows from its mode switch at 0 until at_ns, the first
// at once: one a retrace.
std::int64_t retraces_until(std::int64_t at_ns) { return at_ns / Period + 1; }

// Each frame's work starts at the retrace the frame before it waited for.
void expect_on_the_retraces(const PageRun& run, std::size_t from) {
  for (std::size_t i = from + 1; i < run.frames.size(); ++i)
    ASSERT_EQ(run.frames[i].start_ns, run.frames[i - 1].retrace_ns) << "frame " << i;
}

// Only the last frame of a callback has its picture drawn.
void expect_the_last_picture_shown(const PageRun& run) {
  for (const Callback& callback : run.callbacks) {
    for (int i = 0; i < callback.frames; ++i) {
      ASSERT_EQ(run.frames[callback.first_frame + i].shown, i == callback.frames - 1)
          << "callback at " << callback.at_ns << " ns, its frame " << i;
    }
  }
}

int most_frames_a_callback(const PageRun& run, std::size_t from, std::size_t to) {
  int most = 0;
  for (std::size_t i = from; i < to; ++i) most = std::max(most, run.callbacks[i].frames);
  return most;
}

TEST(FramePacing, EveryDisplayGetsTheRetracesFramesNoneLateAndOnlyTheLastOfACallbackDrawn) {
  for (const double hertz : {60.0, 120.0, 144.0, 30.0, 20.0, 15.0, 12.0, 10.5}) {
    SCOPED_TRACE(hertz);
    const PageRun run = run_page({hertz, {}}, 2 * Ms, 60'000 * Ms);
    const std::int64_t last = run.callbacks.back().at_ns;
    EXPECT_NEAR(static_cast<double>(run.frames.size()), static_cast<double>(retraces_until(last)),
                1.0);
    expect_on_the_retraces(run, 0);
    expect_the_last_picture_shown(run);
    // No more frames at a callback than the retraces of one refresh.
    const double refresh_ns = 1e9 / hertz;
    EXPECT_LE(most_frames_a_callback(run, 0, run.callbacks.size()),
              static_cast<int>(refresh_ns / Period) + 1);
  }
}

TEST(FramePacing, AfterAStallNoFrameIsMadeUpAndTheFramesAreBackOnTheRetraces) {
  const Display display{60.0, {{1'000 * Ms, 200 * Ms}}};
  const PageRun run = run_page(display, 2 * Ms, 3'000 * Ms);
  std::size_t after = 0;  // the first callback after the stall
  while (run.callbacks[after].at_ns < display.stalls[0].at_ns) ++after;
  const Callback& before = run.callbacks[after - 1];
  const Callback& first = run.callbacks[after];
  const std::int64_t refresh_ns = before.at_ns - run.callbacks[after - 2].at_ns;

  // The frame that waited, late, and then what any callback plays.
  EXPECT_LE(first.frames, 1 + most_frames_a_callback(run, 0, after));
  // None of the retraces of the stall, but its last refresh, got a frame.
  for (const PlayedFrame& frame : run.frames) {
    EXPECT_FALSE(frame.start_ns > before.at_ns && frame.start_ns < first.at_ns - refresh_ns)
        << "a frame at " << frame.start_ns << " ns, inside the stall";
  }
  expect_on_the_retraces(run, first.first_frame);
  expect_the_last_picture_shown(run);
  const std::int64_t skipped = (first.at_ns - refresh_ns - before.at_ns) / Period;
  EXPECT_NEAR(static_cast<double>(run.frames.size()),
              static_cast<double>(retraces_until(run.callbacks.back().at_ns) - skipped), 1.0);
}

// A stall right after a stall: the callback between them came a stall after
// the one before it, which says nothing of the display's refresh, so the
// second stall makes up no frame either.
TEST(FramePacing, AStallRightAfterAStallMakesUpNoFrame) {
  const Display display{60.0, {{1'000 * Ms, 200 * Ms}, {1'210 * Ms, 200 * Ms}}};
  const PageRun run = run_page(display, 2 * Ms, 3'000 * Ms);
  const int most = most_frames_a_callback(run, 0, 10);
  for (const Callback& callback : run.callbacks)
    EXPECT_LE(callback.frames, 1 + most) << "the callback at " << callback.at_ns << " ns";
  expect_the_last_picture_shown(run);
}

// Hidden, the page plays no frame; back, the game goes on at the first
// retrace of a schedule started then, on its retraces from there, and none of
// those it was away for is made up.
TEST(FramePacing, AGameHeldWhileHiddenGoesOnAtTheFirstRetraceOfAScheduleStartedOnItsReturn) {
  const std::int64_t back = 4'000 * Ms + Ms / 3;
  const Display display{60.0, {}, {{1'000 * Ms, back - 1'000 * Ms}}};
  const PageRun run = run_page(display, 2 * Ms, 6'000 * Ms);
  std::size_t first = 0;  // the first frame after the hold
  while (run.frames[first].start_ns < 1'000 * Ms) ++first;
  EXPECT_EQ(run.frames[first].start_ns, back + Period);
  expect_on_the_retraces(run, first);
  expect_the_last_picture_shown(run);
  const auto after = static_cast<double>(run.frames.size() - first);
  EXPECT_NEAR(after, static_cast<double>(retraces_until(run.callbacks.back().at_ns - back) - 1),
              1.0);
}

// Busy through a retrace, a frame's wait is for the next: the game slows down
// by whole periods and never rushes to make the missed retraces up.
TEST(FramePacing, AFrameThatWorksThroughARetraceMissesIt) {
  for (const double hertz : {60.0, 144.0}) {
    SCOPED_TRACE(hertz);
    const PageRun run = run_page({hertz, {}}, 20 * Ms, 10'000 * Ms);
    for (std::size_t i = 1; i < run.frames.size(); ++i)
      ASSERT_GE(run.frames[i].start_ns - run.frames[i - 1].start_ns, 2 * Period) << "frame " << i;
    EXPECT_GE(static_cast<double>(run.frames.size()), 0.4 * retraces_until(10'000 * Ms));
  }
}

}  // namespace
