#include "platform/hosts/desktop/sdl/timer_sleep.h"

#include <algorithm>

void sleep_until_by_timer(std::int64_t deadline_ns, const TimerSleeper& timer) {
  // A timer may wake early too: it is asked again while the margin is short
  // of the deadline. Never a sleep of nothing, which would only spin through
  // the timer.
  const std::int64_t unit = timer.resolution_ns;
  for (std::int64_t now = timer.now_ns(); deadline_ns - now > timer.margin_ns; now = timer.now_ns())
    timer.sleep(std::max(unit, (deadline_ns - timer.margin_ns - now) / unit * unit));
  while (timer.now_ns() < deadline_ns) {
  }
}
