// The VGA on a page's canvas: mode 13h shows the game there, text mode darks
// it again, and every retrace puts the Screen through the DAC onto it. The
// retrace wait hands the thread back to the browser until the next retrace.
#include <emscripten.h>

#include <algorithm>

#include "platform/hosts/web/web_host.h"
#include "platform/platform.h"

namespace {

EM_JS(int, canvas_width, (), { return Module.canvas.width; });
EM_JS(int, canvas_height, (), { return Module.canvas.height; });
// The body is JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, show_canvas_pixels, (const std::uint8_t* rgba, int width, int height), {
  Module.showPixels(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// clang-format on
EM_JS(void, switch_to_text_mode, (), { Module.textMode(); });

void present(WebHost& host) {
  const int width = canvas_width(), height = canvas_height();
  if (width <= 0 || height <= 0) {
    skip_monitor_frame(host.monitor);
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
    host.final_dac = host.monitor.vga.dac;
    hand_over_kept_keys(host);
    switch_to_text_mode();
  }
  set_monitor_mode(host.monitor, mode, page_clock_ns());
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  write_monitor_dac(web_host().monitor, index, red, green, blue, page_clock_ns());
}

void wait_vertical_retrace() {
  WebHost& host = web_host();
  wait_for_monitor_retrace(
      host.monitor, page_clock_ns(),
      [](std::int64_t) {
        WebHost& shown = web_host();
        if (shown.monitor.vga.mode == GraphicsMode) present(shown);
      },
      [](std::int64_t retrace_ns) {
        // Yields to the page even when late, so that it can paint and take keys.
        const std::int64_t wait_ns = retrace_ns - page_clock_ns();
        emscripten_sleep(static_cast<unsigned>(std::max<std::int64_t>(0, wait_ns / 1'000'000)));
      });
  log_retrace(host.keys.log);
  type_scripted_keys(host);
}

std::int64_t page_clock_ns() { return static_cast<std::int64_t>(emscripten_get_now() * 1e6); }
