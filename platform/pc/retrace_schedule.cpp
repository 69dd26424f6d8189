/*
 * Computes each retrace from the start time and its index, so rounding never adds up from one to
 * the next. Each call hands out a later index than the last.
 */
#include "platform/pc/retrace_schedule.h"

namespace {

// start + index * 14,368,000,000 / 1007, exactly, without a 128-bit product:
// the period is 14,268,123 ns and 139/1007 ns.
std::int64_t retrace_time(const RetraceSchedule& schedule, std::int64_t index) {
  return schedule.start_ns + index * 14'268'123 + index * 139 / 1007;
}

}  // namespace

RetraceSchedule start_retrace_schedule(std::int64_t now_ns) { return {now_ns, 0}; }

std::int64_t next_retrace(RetraceSchedule& schedule, std::int64_t now_ns) {
  std::int64_t index = schedule.passed + 1;
  if (retrace_time(schedule, index) <= now_ns) {
    // The division in floating point only estimates the index; the two loops then settle it by
    // exact times on the first retrace strictly after now_ns.
    index = static_cast<std::int64_t>(static_cast<double>(now_ns - schedule.start_ns) /
                                      RetracePeriodNs);
    while (retrace_time(schedule, index) > now_ns) --index;
    while (retrace_time(schedule, index) <= now_ns) ++index;
  }
  schedule.passed = index;
  return retrace_time(schedule, index);
}
