/*
 * Puts the border's record and the retrace schedule on the host's one clock: colour loads are
 * timed from last_retrace_ns, which begin_monitor_retrace leaves for its caller to set after the
 * wait.
 */
#include "platform/monitor/monitor.h"

void set_monitor_mode(Monitor& monitor, int mode, std::int64_t now_ns) {
  monitor.vga.screen = Screen{};
  monitor.vga.mode = mode;
  // Any other mode keeps the old schedule and last_retrace_ns.
  if (mode == GraphicsMode) {
    monitor.last_retrace_ns = now_ns;
    monitor.schedule = start_retrace_schedule(now_ns);
  }
}

void note_border_colour(Monitor& monitor, std::int64_t now_ns) {
  // Loaded at 5000 with the retrace at 3000, the colour counts from 2000 ns into the period.
  record_border_colour(monitor.border, now_ns - monitor.last_retrace_ns, monitor.vga.palette[0]);
}

std::int64_t begin_monitor_retrace(Monitor& monitor, std::int64_t now_ns) {
  finish_border_period(monitor.border, monitor.border_lines, BorderLines);
  return next_retrace(monitor.schedule, now_ns);
}

std::int64_t restart_monitor_retraces(Monitor& monitor, std::int64_t now_ns) {
  monitor.schedule = start_retrace_schedule(now_ns);
  return next_retrace(monitor.schedule, now_ns);
}

void draw_monitor_window(Monitor& monitor, std::uint32_t* out, int width, int height, int pitch) {
  // The window starts as 0 x 0, so the first draw sizes it.
  if (monitor.window.width != width || monitor.window.height != height)
    size_window_image(monitor.window, width, height);
  compose_window_image(monitor.window, monitor.vga, monitor.border_lines, BorderLines, out, pitch);
}

void take_monitor_picture(const Monitor& monitor, std::uint32_t* picture, int pitch) {
  show_vga_screen(monitor.vga, picture, pitch);
}
