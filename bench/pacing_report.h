// What the desktop measurements print: frame timing and process CPU.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

inline double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One JSON line: frames a second, the mean and the 99th percentile of the
// intervals between frames, the largest, and the CPU used per second of
// wall time (1.0 is one core).
inline void print_pacing_report(const char* name, const std::vector<std::int64_t>& frame_ns,
                                double cpu_seconds, double extra_first_frame_ms) {
  std::vector<double> intervals;
  for (std::size_t i = 1; i < frame_ns.size(); ++i) intervals.push_back((frame_ns[i] - frame_ns[i - 1]) / 1e6);
  const double elapsed = (frame_ns.back() - frame_ns.front()) / 1e9;
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  double mean = 0, spread = 0;
  for (double v : intervals) mean += v;
  mean /= intervals.size();
  for (double v : intervals) spread += (v - mean) * (v - mean);
  std::printf(
      "{\"program\":\"%s\",\"frames\":%zu,\"fps\":%.3f,\"mean_interval_ms\":%.4f,"
      "\"stddev_ms\":%.4f,\"p1_interval_ms\":%.4f,\"p99_interval_ms\":%.4f,\"max_interval_ms\":%.4f,"
      "\"cpu_per_second\":%.4f,\"first_frame_ms\":%.2f}\n",
      name, intervals.size(), intervals.size() / elapsed, mean, std::sqrt(spread / intervals.size()),
      sorted[sorted.size() / 100], sorted[sorted.size() * 99 / 100], sorted.back(), cpu_seconds / elapsed,
      extra_first_frame_ms);
}
