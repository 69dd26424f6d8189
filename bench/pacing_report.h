// What the desktop measurements print: frame timing and process CPU.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The calling thread's own CPU time: what the frame loop spends, apart from
// any thread the renderer or the display runs.
inline double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One JSON line: the window's size and whether it is fullscreen, frames a second, the mean and the
// 99th percentile of the intervals between frames, the largest, the retraces missed (an interval of
// more than one and a half periods), the CPU used per second of wall time (1.0 is one core), and
// the main thread's CPU per frame: median, 10th and 90th percentiles; and when, in ms from the
// first frame, the first retraces missed came.
inline void print_pacing_report(const char* name, int width, int height, bool fullscreen,
                                const std::vector<std::int64_t>& frame_ns,
                                const std::vector<double>& thread_ms, double cpu_seconds,
                                double extra_first_frame_ms) {
  std::vector<double> intervals;
  for (std::size_t i = 1; i < frame_ns.size(); ++i)
    intervals.push_back((frame_ns[i] - frame_ns[i - 1]) / 1e6);
  const double elapsed = (frame_ns.back() - frame_ns.front()) / 1e9;
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  double mean = 0, spread = 0;
  for (double v : intervals) mean += v;
  mean /= intervals.size();
  for (double v : intervals) spread += (v - mean) * (v - mean);
  // A retrace missed: an interval of more than one and a half periods.
  const auto is_miss = [](double interval_ms) { return interval_ms > 1.5 * 14.268; };
  const auto missed = std::count_if(intervals.begin(), intervals.end(), is_miss);
  std::vector<double> per_frame;
  for (std::size_t i = 1; i < thread_ms.size(); ++i)
    per_frame.push_back(thread_ms[i] - thread_ms[i - 1]);
  std::sort(per_frame.begin(), per_frame.end());
  const auto at = [&](std::size_t percent) {
    return per_frame.empty() ? 0.0 : per_frame[per_frame.size() * percent / 100];
  };
  std::string missed_at;
  for (std::size_t i = 0; i < intervals.size() && missed_at.size() < 80; ++i) {
    if (!is_miss(intervals[i])) continue;
    if (!missed_at.empty()) missed_at += ",";
    missed_at += std::to_string(std::lround((frame_ns[i] - frame_ns.front()) / 1e6));
  }
  std::printf(
      "{\"program\":\"%s\",\"window\":\"%dx%d\",\"fullscreen\":%s,\"frames\":%zu,\"fps\":%.3f,\"mean_interval_ms\":%.4f,"
      "\"stddev_ms\":%.4f,\"p1_interval_ms\":%.4f,\"p99_interval_ms\":%.4f,\"max_interval_ms\":%.4f,"
      "\"missed\":%td,\"cpu_per_second\":%.4f,\"main_thread_ms\":[%.4f,%.4f,%.4f],\"first_frame_ms\":%.2f,"
      "\"missed_at_ms\":[%s]}\n",
      name, width, height, fullscreen ? "true" : "false", intervals.size(),
      intervals.size() / elapsed, mean, std::sqrt(spread / intervals.size()),
      sorted[sorted.size() / 100], sorted[sorted.size() * 99 / 100], sorted.back(), missed,
      cpu_seconds / elapsed, at(50), at(10), at(90), extra_first_frame_ms, missed_at.c_str());
}
