/*
 * Collects the border's colour changes during a refresh period, then replays them against the time
 * the beam reached each line. The changes must be recorded in time order, because the replay walks
 * them once, forwards.
 */
#include "platform/pc/border_beam.h"

#include "platform/pc/retrace_schedule.h"

void record_border_colour(BorderBeam& beam, std::int64_t since_retrace_ns, std::uint32_t colour) {
  beam.changes.push_back({since_retrace_ns, colour});
}

void finish_border_period(BorderBeam& beam, std::uint32_t* lines, int line_count) {
  std::uint32_t colour = beam.colour_at_retrace;
  std::size_t next = 0;
  for (int line = 0; line < line_count; ++line) {
    const double beam_ns = RetracePeriodNs * line / line_count;
    for (; next < beam.changes.size() && beam.changes[next].since_retrace_ns <= beam_ns; ++next) {
      colour = beam.changes[next].colour;
    }
    lines[line] = colour;
  }
  // Writes the beam never reached this period still set the colour it starts with.
  for (; next < beam.changes.size(); ++next) colour = beam.changes[next].colour;
  beam.colour_at_retrace = colour;
  beam.changes.clear();
}
