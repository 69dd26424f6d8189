// The frame's sleep on Windows' timers, on a fake clock: whatever a timer of
// each kind does within its margin (waking late, early, rounding to whole
// milliseconds), the sleep ends at the retrace, not after it, and spins no
// longer than the margin.
#include "platform/hosts/desktop/sdl/timer_sleep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t ClockReadNs = 50;        // a spin's read of the clock
constexpr std::int64_t RetraceNs = 14'268'003;  // a VGA frame, 1 / 70.086 Hz

// A timer as the system gives it: a sleep of ns lasts round(ns) + late(k)
// for its k-th call.
struct FakeTimer {
  const char* name;
  std::int64_t margin_ns, resolution_ns;
  std::int64_t (*lasts)(std::int64_t ns, int call);
};

struct FakeClock {
  std::int64_t now = 0;
  std::int64_t spin_started = -1;
  int sleeps = 0;
};

void expect_sleep_ends_at(const FakeTimer& timer, std::int64_t start, std::int64_t deadline) {
  FakeClock clock{start};
  const TimerSleeper sleeper{timer.margin_ns, timer.resolution_ns,
                             [&clock] {
                               clock.now += ClockReadNs;
                               return clock.now;
                             },
                             [&clock, &timer](std::int64_t ns) {
                               ASSERT_GT(ns, 0);
                               ASSERT_EQ(ns % timer.resolution_ns, 0);
                               clock.now += timer.lasts(ns, clock.sleeps++);
                             }};
  sleep_until_by_timer(deadline, sleeper);
  SCOPED_TRACE(std::string(timer.name) + ", from " + std::to_string(start) + " to " +
               std::to_string(deadline));
  EXPECT_GE(clock.now, deadline);
  EXPECT_LE(clock.now, std::max(start, deadline) + 2 * ClockReadNs) << "the deadline was passed";
  EXPECT_LE(clock.sleeps, 3);
}

const FakeTimer Timers[] = {
    {"a waitable timer on time", WaitableTimerMarginNs, WaitableTimerResolutionNs,
     [](std::int64_t ns, int) { return ns; }},
    {"a waitable timer half a millisecond late", WaitableTimerMarginNs, WaitableTimerResolutionNs,
     [](std::int64_t ns, int) { return ns + 500'000; }},
    {"a waitable timer late by all of its margin", WaitableTimerMarginNs, WaitableTimerResolutionNs,
     [](std::int64_t ns, int) { return ns + WaitableTimerMarginNs - 2 * ClockReadNs; }},
    {"a waitable timer waking early once", WaitableTimerMarginNs, WaitableTimerResolutionNs,
     [](std::int64_t ns, int call) { return call == 0 ? ns / 2 : ns; }},
    // Sleep(ms) on a 1 ms system timer: up to two ticks late.
    {"Sleep at 1 ms, two ticks late", CoarseSleepMarginNs, CoarseSleepResolutionNs,
     [](std::int64_t ns, int) { return ns + 2'000'000; }},
    {"Sleep at 1 ms, on the tick", CoarseSleepMarginNs, CoarseSleepResolutionNs,
     [](std::int64_t ns, int) { return ns; }},
};

TEST(TimerSleep, EndsAtTheRetraceWhateverTheTimerDoesWithinItsMargin) {
  for (const FakeTimer& timer : Timers) {
    expect_sleep_ends_at(timer, 0, RetraceNs);                   // a frame of no work
    expect_sleep_ends_at(timer, 13'000'000, RetraceNs);          // a busy frame
    expect_sleep_ends_at(timer, RetraceNs - 10'000, RetraceNs);  // within the margin: spun
    expect_sleep_ends_at(timer, RetraceNs + 10'000, RetraceNs);  // late already
    expect_sleep_ends_at(timer, 1'000'000'000'000, 1'000'000'000'000 + 3 * RetraceNs);
  }
}

}  // namespace
