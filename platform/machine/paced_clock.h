// The clock of a host that paces the game itself (the page, the libretro
// core): while a frame works it is the host's own clock, set back so that the
// work starts at the retrace the frame is due at; from the frame's retrace
// wait until the host starts the next frame it stands at that retrace, as
// the beam does on a VGA whose game waits.
#pragma once

#include <cstdint>

struct PacedClock {
  std::int64_t offset_ns = 0;  // what the game's clock reads past the host's
  bool at_retrace = false;
  std::int64_t retrace_ns = 0;
};

inline std::int64_t paced_clock_ns(const PacedClock& clock, std::int64_t host_ns) {
  return clock.at_retrace ? clock.retrace_ns : host_ns + clock.offset_ns;
}

// A frame starts its work: from host_ns on the host's clock, the game's
// reads start_ns and runs.
inline void start_paced_frame(PacedClock& clock, std::int64_t host_ns, std::int64_t start_ns) {
  clock.offset_ns = start_ns - host_ns;
  clock.at_retrace = false;
}

// The frame waits for the retrace at retrace_ns: the clock stands there.
inline void stand_at_retrace(PacedClock& clock, std::int64_t retrace_ns) {
  clock.at_retrace = true;
  clock.retrace_ns = retrace_ns;
}
