// windows.h before the headers that build on it.
#include <windows.h>

#include <timeapi.h>

#include "platform/hosts/desktop/sdl/sdl_clock.h"
#include "platform/hosts/desktop/sdl/timer_sleep.h"
#include "platform/machine/monotonic_clock.h"

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which Debian 12's mingw-w64
// headers do not have yet.
constexpr DWORD HighResolutionTimer = 0x00000002;

// Windows 10 1803 and later: a waitable timer of about half a millisecond.
// Before, or where it cannot be made, Sleep on the system timer, set to its
// finest (1 ms) for the whole run.
struct WindowsTimer {
  HANDLE waitable = nullptr;
  std::int64_t margin_ns = WaitableTimerMarginNs;
  std::int64_t resolution_ns = WaitableTimerResolutionNs;
};

WindowsTimer make_timer() {
  WindowsTimer timer;
  timer.waitable = CreateWaitableTimerExW(nullptr, nullptr, HighResolutionTimer, TIMER_ALL_ACCESS);
  if (!timer.waitable) {
    timeBeginPeriod(1);
    timer.margin_ns = CoarseSleepMarginNs;
    timer.resolution_ns = CoarseSleepResolutionNs;
  }
  return timer;
}

void sleep_for(const WindowsTimer& timer, std::int64_t ns) {
  if (!timer.waitable) {
    Sleep(static_cast<DWORD>(ns / 1'000'000));
    return;
  }
  LARGE_INTEGER due;
  due.QuadPart = -(ns / 100);  // relative, in 100 ns units
  if (SetWaitableTimer(timer.waitable, &due, 0, nullptr, nullptr, FALSE))
    WaitForSingleObject(timer.waitable, INFINITE);
}

}  // namespace

void sleep_until_ns(std::int64_t deadline_ns) {
  static const WindowsTimer timer = make_timer();
  static const TimerSleeper sleeper{timer.margin_ns, timer.resolution_ns, monotonic_ns,
                                    [](std::int64_t ns) { sleep_for(timer, ns); }};
  sleep_until_by_timer(deadline_ns, sleeper);
}
