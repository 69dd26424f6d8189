// The VGA on a page's canvas: mode 13h shows the game there, text mode darks
// it again. The retrace wait returns at once: it hands over the picture of
// the retrace, the Screen through the DAC with the border as the beam saw
// entry 0, and the page's next frame callback plays on once that retrace has
// come. Only the last picture a callback hands over is drawn.
#include <emscripten.h>

#include "platform/hosts/web/web_host.h"
#include "platform/platform.h"

namespace {

EM_JS(int, canvas_width, (), { return Module.canvas.width; });
EM_JS(int, canvas_height, (), { return Module.canvas.height; });
// The body is JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, show_canvas_pixels, (const std::uint8_t* rgba, int width, int height, int pictures), {
  Module.showPixels(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, pictures);
});
// clang-format on
EM_JS(void, switch_to_text_mode, (), { Module.textMode(); });

void present(std::int64_t retrace_ns) {
  WebHost& host = web_host();
  ++host.pictures_not_drawn;
  const int width = canvas_width(), height = canvas_height();
  if (!shown_at_callback(host.pacing, retrace_ns) || width <= 0 || height <= 0) {
    skip_monitor_picture(host.monitor);
    return;
  }
  host.pixels.resize(static_cast<std::size_t>(width) * height);
  draw_monitor_window(host.monitor, host.pixels.data(), width, height, width);
  show_canvas_pixels(reinterpret_cast<const std::uint8_t*>(host.pixels.data()), width, height,
                     host.pictures_not_drawn);
  host.pictures_not_drawn = 0;
}

}  // namespace

Screen& screen() { return web_host().monitor.vga.screen; }

void set_video_mode(int mode) {
  WebHost& host = web_host();
  if (mode == TextMode && host.monitor.vga.mode == GraphicsMode) switch_to_text_mode();
  set_monitor_mode(host.monitor, mode, game_clock_ns(host));
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  WebHost& host = web_host();
  write_monitor_dac(host.monitor, index, red, green, blue, game_clock_ns(host));
  ++host.palette_writes;
}

void wait_vertical_retrace() {
  WebHost& host = web_host();
  // Nothing to sleep through: from here on the game's clock reads the
  // retrace, where the next frame's work starts.
  wait_for_monitor_retrace(host.monitor, game_clock_ns(host), present,
                           [](std::int64_t retrace_ns) { set_game_clock(web_host(), retrace_ns); });
  log_retrace(host.keys.log);
  type_scripted_keys(host);
}
