// A sleep to a deadline made of a system timer's sleeps, which wake up to a
// margin late, and a spin for the last of it: the deadline is never passed
// by more than reading the clock takes. On Windows' timers
// (sdl_clock_windows.cpp); the frame pacing tests turn a fake clock.
#pragma once

#include <cstdint>
#include <functional>

struct TimerSleeper {
  std::int64_t margin_ns;                   // the most a sleep ends after the moment it was for
  std::int64_t resolution_ns;               // the timer sleeps whole multiples of it
  std::function<std::int64_t()> now_ns;     // the monotonic clock
  std::function<void(std::int64_t)> sleep;  // a timer's sleep of that many ns
};

// A high-resolution waitable timer (in 100 ns units) wakes within half a
// millisecond; Sleep, in whole milliseconds with the system timer at 1 ms
// (timeBeginPeriod), up to two ticks late: a sleep of its least, 1 ms, ends
// within 3.
inline constexpr std::int64_t WaitableTimerMarginNs = 1'000'000;
inline constexpr std::int64_t WaitableTimerResolutionNs = 100;
inline constexpr std::int64_t CoarseSleepMarginNs = 3'000'000;
inline constexpr std::int64_t CoarseSleepResolutionNs = 1'000'000;

void sleep_until_by_timer(std::int64_t deadline_ns, const TimerSleeper& timer);
