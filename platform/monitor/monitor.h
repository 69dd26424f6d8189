// The game's VGA as a monitor shows it: the VGA's state, the beam's record of
// palette entry 0 for the border, the retrace clock, and the whole window's
// image for the hosts that compose one. Every host's PC keeps one; each host
// adapts it to its own clock and surface.
#pragma once

#include <cstdint>

#include "platform/monitor/window_image.h"
#include "platform/pc/border_beam.h"
#include "platform/pc/retrace_schedule.h"
#include "platform/pc/vga_state.h"

// The scanlines of the monitor's border: 400 of picture, 8 of overscan above
// and below.
inline constexpr int BorderLines = 416;

struct Monitor {
  VgaState vga;
  BorderBeam border;
  // The border of the latest retrace's picture, each line in the colour the
  // beam drew it with.
  std::uint32_t border_lines[BorderLines]{};
  RetraceSchedule schedule{};
  std::int64_t last_retrace_ns = 0;  // when the retrace now being shown began
  WindowImage window;
};

// A BIOS mode switch: the screen blanked, and in mode 13h the retraces
// counted from now.
void set_monitor_mode(Monitor& monitor, int mode, std::int64_t now_ns);

// Entry 0 was just loaded, at now_ns: noted for the beam drawing the
// border. No other entry shows there, so only entry 0 needs the clock.
void note_border_colour(Monitor& monitor, std::int64_t now_ns);

// The game starts to wait at now_ns: the retrace it waits for is the next
// one from now, and the border's period ends (entry 0 cannot change again
// before the retrace). Returns that retrace's time; the picture of it is the
// Screen through the DAC as it stands, with border_lines around it.
std::int64_t begin_monitor_retrace(Monitor& monitor, std::int64_t now_ns);

// The retraces counted afresh from now_ns, as after a mode switch, for a game
// that was held: none of those it was away for is made up. Returns the first.
std::int64_t restart_monitor_retraces(Monitor& monitor, std::int64_t now_ns);

// The latest retrace's picture, the whole window of width x height, into out,
// pitch pixels a row.
void draw_monitor_window(Monitor& monitor, std::uint32_t* out, int width, int height, int pitch);

// The same for a host whose renderer does the scaling: the Screen through the
// DAC, 320 x 200, into picture (pitch pixels a row); the border is in
// border_lines.
void take_monitor_picture(const Monitor& monitor, std::uint32_t* picture, int pitch);
