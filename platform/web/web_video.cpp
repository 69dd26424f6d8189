// The VGA on a page's canvas: mode 13h shows the game there, text mode darks
// it again, and every retrace puts the Screen through the DAC onto it. The
// retrace wait hands the thread back to the browser until the next retrace.
#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "platform/web/web_host.h"

namespace {

EM_JS(int, canvas_width, (), { return Module.canvas.width; });
EM_JS(int, canvas_height, (), { return Module.canvas.height; });
EM_JS(void, show_canvas_pixels, (const std::uint8_t* rgba, int width, int height), {
  Module.showPixels(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, switch_to_text_mode, (), { Module.textMode(); });

void present(WebHost& host) {
  const int width = canvas_width(), height = canvas_height();
  if (width <= 0 || height <= 0) {
    show_monitor_frame(host.monitor, nullptr, 0, 0, 0);  // nothing shown; the period still ends
    return;
  }
  host.pixels.resize(static_cast<std::size_t>(width) * height);
  show_monitor_frame(host.monitor, host.pixels.data(), width, height, width);
  show_canvas_pixels(reinterpret_cast<const std::uint8_t*>(host.pixels.data()), width, height);
}

}  // namespace

Screen& screen() { return web_host().monitor.vga.screen; }

void set_video_mode(int mode) {
  WebHost& host = web_host();
  if (mode == TextMode && host.monitor.vga.mode == GraphicsMode) {
    host.final_screen = host.monitor.vga.screen;
    std::memcpy(host.final_dac, host.dac, sizeof host.dac);
    switch_to_text_mode();
  }
  set_monitor_mode(host.monitor, mode, page_clock_ns());
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  WebHost& host = web_host();
  host.dac[index][0] = red;
  host.dac[index][1] = green;
  host.dac[index][2] = blue;
  write_monitor_dac(host.monitor, index, red, green, blue, page_clock_ns());
}

void wait_vertical_retrace() {
  WebHost& host = web_host();
  // The retrace the game is waiting for is the next one from the moment it
  // starts to wait; presenting is the host's work and never makes it miss one.
  const std::int64_t retrace = next_retrace(host.monitor.schedule, page_clock_ns());
  // Nothing can change the Screen or the DAC while the game waits: the
  // picture put on the canvas now is the one of the coming retrace.
  if (host.monitor.vga.mode == GraphicsMode) present(host);
  const std::int64_t wait_ns = retrace - page_clock_ns();
  // Yields to the page even when late, so that it can paint and take keys.
  emscripten_sleep(static_cast<unsigned>(std::max<std::int64_t>(0, wait_ns / 1'000'000)));
  host.monitor.last_retrace_ns = retrace;
  ++host.retraces;
  type_scripted_keys(host);
}

std::int64_t page_clock_ns() { return static_cast<std::int64_t>(emscripten_get_now() * 1e6); }
