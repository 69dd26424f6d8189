// The VGA on a page's canvas: mode 13h shows the game there, and the last
// picture stays as the game goes back to text mode, for the end to be shown
// over. The retrace wait returns at once: it hands over the picture of
// the retrace, the Screen through the DAC with the border as the beam saw
// entry 0, and the page's next frame callback plays on once that retrace has
// come. Only the last picture a callback hands over is drawn: where the
// page has WebGL2, the 320 x 200 picture and the border's lines go to its GPU,
// which scales them as the monitor does here; elsewhere the whole canvas is
// composed here, at its pixel size.
#include <emscripten.h>

#include "platform/hosts/web/web_host.h"
#include "platform/monitor/picture_layout.h"
#include "platform/platform.h"

namespace {

EM_JS(int, canvas_width, (), { return Module.canvas.width; });
EM_JS(int, canvas_height, (), { return Module.canvas.height; });
// Whether the page's GPU scales the picture: then it is handed the VGA's
// 64,000 pixels and the border, not the whole canvas.
EM_JS(bool, page_scales_picture, (), { return !!Module.showPicture; });
// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, show_canvas_pixels, (const std::uint8_t* rgba, int width, int height, int pictures), {
  Module.showPixels(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, pictures);
});
EM_JS(void, show_picture, (const std::uint8_t* rgba, int width, int height, const std::uint8_t* border,
                           int border_lines, int monitor_x, int monitor_y, int monitor_w, int monitor_h,
                           int picture_x, int picture_y, int picture_w, int picture_h, int pictures), {
  Module.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                     HEAPU8.subarray(border, border + border_lines * 4),
                     [monitor_x, monitor_y, monitor_w, monitor_h],
                     [picture_x, picture_y, picture_w, picture_h], pictures);
});
// clang-format on

const std::uint8_t* bytes_of(const std::uint32_t* pixels) {
  return reinterpret_cast<const std::uint8_t*>(pixels);
}

// The picture and the border for the page's GPU, with where the window's
// layout puts them in the canvas.
void hand_over_picture(WebHost& host, int width, int height) {
  take_monitor_picture(host.monitor, host.picture.data(), ScreenWidth, host.border_lines);
  const PictureLayout layout = layout_picture(width, height, host.monitor.window.scaling);
  const Rect &monitor = layout.monitor, &picture = layout.picture;
  show_picture(bytes_of(host.picture.data()), ScreenWidth, ScreenHeight,
               bytes_of(host.border_lines), BorderLines, monitor.x, monitor.y, monitor.w, monitor.h,
               picture.x, picture.y, picture.w, picture.h, host.pictures_not_drawn);
}

// The whole canvas, composed here.
void hand_over_canvas(WebHost& host, int width, int height) {
  host.pixels.resize(static_cast<std::size_t>(width) * height);
  draw_monitor_window(host.monitor, host.pixels.data(), width, height, width);
  show_canvas_pixels(bytes_of(host.pixels.data()), width, height, host.pictures_not_drawn);
}

// The picture now on the canvas, unless it has no size.
void draw_picture(WebHost& host) {
  const int width = canvas_width(), height = canvas_height();
  if (width <= 0 || height <= 0) {
    skip_monitor_picture(host.monitor);
    return;
  }
  if (page_scales_picture()) {
    hand_over_picture(host, width, height);
  } else {
    hand_over_canvas(host, width, height);
  }
  host.pictures_not_drawn = 0;
}

void present(std::int64_t retrace_ns) {
  WebHost& host = web_host();
  ++host.pictures_not_drawn;
  // The canvas is asked for its size only for the picture a callback shows.
  if (shown_at_callback(host.pacing, retrace_ns)) {
    draw_picture(host);
  } else {
    skip_monitor_picture(host.monitor);
  }
}

}  // namespace

void draw_last_picture(WebHost& host) {
  if (host.pictures_not_drawn > 0) draw_picture(host);
}

Screen& screen() { return web_host().monitor.vga.screen; }

void set_video_mode(int mode) {
  WebHost& host = web_host();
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
