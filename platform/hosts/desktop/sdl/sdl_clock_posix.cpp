#include <time.h>

#include <cerrno>

#include "platform/hosts/desktop/sdl/sdl_clock.h"
#include "platform/machine/monotonic_clock.h"

namespace {

// Sleeps wake up to a few tens of microseconds late; the rest is spun.
constexpr std::int64_t SpinNs = 200'000;

timespec to_timespec(std::int64_t ns) {
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

void sleep_until_ns(std::int64_t deadline_ns) {
  const timespec wake = to_timespec(deadline_ns - SpinNs);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
  }
  while (monotonic_ns() < deadline_ns) {
  }
}
