// What a windowed host keeps to show the game as a VGA monitor would: the
// VGA's state, the beam's record of palette entry 0 for the border, the
// retrace clock and the whole window's image. The desktop and the browser only
// adapt it to their own clock, surface and way of sleeping.
#pragma once

#include <cstdint>

#include "platform/monitor/window_image.h"
#include "platform/pc/border_beam.h"
#include "platform/pc/retrace_schedule.h"
#include "platform/pc/vga_state.h"

struct Monitor {
  VgaState vga;
  BorderBeam border;
  RetraceSchedule schedule{};
  std::int64_t last_retrace_ns = 0;  // when the retrace now being shown began
  WindowImage window;
};

// A BIOS mode switch: the screen blanked, and in mode 13h the retraces
// counted from now.
void set_monitor_mode(Monitor& monitor, int mode, std::int64_t now_ns);

// One DAC entry; a change of entry 0 is noted for the beam drawing the border.
void write_monitor_dac(Monitor& monitor, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue, std::int64_t now_ns);

// The picture of the coming retrace, taken as the game starts to wait: ends
// the border's period (entry 0 cannot change again before the retrace) and
// draws the whole window of width x height into out, pitch pixels a row.
void draw_monitor_window(Monitor& monitor, std::uint32_t* out, int width, int height, int pitch);

// The same moment when nothing can be shown (a minimised window, a canvas of
// no size): the border's period still ends.
void skip_monitor_picture(Monitor& monitor);

// The scanlines of the monitor's border: 400 of picture, 8 of overscan above
// and below.
inline constexpr int BorderLines = 416;

// The same moment for a host whose renderer does the scaling: the Screen
// through the DAC, 320 x 200, into picture (pitch pixels a row), and the
// border's colour scanline by scanline, BorderLines of them, into border.
void take_monitor_picture(Monitor& monitor, std::uint32_t* picture, int pitch,
                          std::uint32_t* border);

// The game's wait for the vertical retrace, begun at now_ns. The retrace it
// waits for is the next one from the moment it starts to wait; present, the
// host's putting up of the picture of that retrace, never makes it miss one.
// Nothing can change the Screen or the DAC while the game waits, so the
// picture presented is the one the beam draws from the retrace on.
// sleep_until then hands the time to the host until the retrace, after which
// the game's next frame of work starts.
void wait_for_monitor_retrace(Monitor& monitor, std::int64_t now_ns,
                              void (*present)(std::int64_t retrace_ns),
                              void (*sleep_until)(std::int64_t retrace_ns));
