/*
 * Ties the VGA's state, the border's record and the retrace clock together frame by frame. DAC
 * writes are timed from the last retrace; the wait finds the next one, has its picture presented
 * and makes it the origin for the writes that follow. Taking, drawing or skipping a picture each
 * ends the border's period, so a presented picture needs just one of them.
 */
#include "platform/monitor/monitor.h"

void set_monitor_mode(Monitor& monitor, int mode, std::int64_t now_ns) {
  monitor.vga.screen = Screen{};
  monitor.vga.mode = mode;
  if (mode == GraphicsMode) {
    monitor.last_retrace_ns = now_ns;
    monitor.schedule = start_retrace_schedule(now_ns);
  }
}

void write_monitor_dac(Monitor& monitor, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue, std::int64_t now_ns) {
  load_dac_entry(monitor.vga, index, red, green, blue);
  // The entry is loaded first, so palette[0] already holds the new colour. A write 5 ms after the
  // retrace is recorded at 5,000,000 ns.
  if (index == 0)
    record_border_colour(monitor.border, now_ns - monitor.last_retrace_ns, monitor.vga.palette[0]);
}

void take_monitor_picture(Monitor& monitor, std::uint32_t* picture, int pitch,
                          std::uint32_t* border) {
  finish_border_period(monitor.border, border, BorderLines);
  show_vga_screen(monitor.vga, picture, pitch);
}

void wait_for_monitor_retrace(Monitor& monitor, std::int64_t now_ns,
                              void (*present)(std::int64_t retrace_ns),
                              void (*sleep_until)(std::int64_t retrace_ns)) {
  const std::int64_t retrace = next_retrace(monitor.schedule, now_ns);
  present(retrace);
  sleep_until(retrace);
  // Moved on only after present, which still sees the old period's start.
  monitor.last_retrace_ns = retrace;
}

void draw_monitor_window(Monitor& monitor, std::uint32_t* out, int width, int height, int pitch) {
  std::uint32_t lines[BorderLines];
  finish_border_period(monitor.border, lines, BorderLines);
  if (monitor.window.width != width || monitor.window.height != height)
    size_window_image(monitor.window, width, height);
  compose_window_image(monitor.window, monitor.vga, lines, BorderLines, out, pitch);
}

void skip_monitor_picture(Monitor& monitor) {
  std::uint32_t lines[BorderLines];
  finish_border_period(monitor.border, lines, BorderLines);
}
