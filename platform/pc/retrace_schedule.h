// The VGA's refresh as a clock: mode 13h scans 449 lines of 800 dots at
// 25.175 MHz, a retrace every 14.268 ms, 70.086 a second.
#pragma once

#include <cstdint>

// One refresh period is exactly 14,368,000,000 / 1007 ns.
inline constexpr std::int64_t RetracePeriodNsTimes1007 = 14'368'000'000;
inline constexpr double RetracePeriodNs = RetracePeriodNsTimes1007 / 1007.0;

// Retraces fall on fixed points counted from the moment the mode was set, so
// the schedule never drifts, however late any one wait returns.
struct RetraceSchedule {
  std::int64_t start_ns;
  std::int64_t passed;  // index of the latest retrace handed out
};

RetraceSchedule start_retrace_schedule(std::int64_t now_ns);

// The time of the first retrace after now_ns. Retraces that went by while the
// game was busy are skipped, as a VGA's are: no burst to catch up.
std::int64_t next_retrace(RetraceSchedule& schedule, std::int64_t now_ns);
