// The VGA on a page's canvas: mode 13h shows the game there, and the last
// picture stays as the game goes back to text mode, for the end to be shown
// over. The retrace wait returns at once: it hands over the picture of
// the retrace, the Screen through the DAC with the border as the beam saw
// entry 0, and the page's next frame callback plays on once that retrace has
// come. Only the last picture a callback hands over is drawn: where the
// page has WebGL2, the 320 x 200 picture and the border's lines go to its GPU,
// which scales them as the monitor does here, or, where WebGL2 is drawn on
// the CPU, to the browser, which scales them as a classic port's canvas;
// elsewhere the whole canvas is composed here, at its pixel size.
#include <emscripten.h>

#include "platform/hosts/web/web_host.h"
#include "platform/machine/pc_host.h"
#include "platform/monitor/picture_layout.h"

namespace {

EM_JS(int, canvas_width, (), { return Module.canvas.width; });
EM_JS(int, canvas_height, (), { return Module.canvas.height; });
// Whether the page scales the picture (on its GPU, or the browser): then it
// is handed the VGA's 64,000 pixels and the border, not the whole canvas.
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

// The picture and the border for the page to scale, with where the window's
// layout puts them in the canvas.
void send_picture(WebHost& host, const Monitor& monitor, int width, int height) {
  take_monitor_picture(monitor, host.picture.data(), ScreenWidth);
  const PictureLayout layout = layout_picture(width, height, monitor.window.scaling);
  const Rect &place = layout.monitor, &picture = layout.picture;
  show_picture(bytes_of(host.picture.data()), ScreenWidth, ScreenHeight,
               bytes_of(monitor.border_lines), BorderLines, place.x, place.y, place.w, place.h,
               picture.x, picture.y, picture.w, picture.h, host.pictures_not_drawn);
}

// The whole canvas, composed here.
void send_canvas(WebHost& host, Monitor& monitor, int width, int height) {
  host.pixels.resize(static_cast<std::size_t>(width) * height);
  draw_monitor_window(monitor, host.pixels.data(), width, height, width);
  show_canvas_pixels(bytes_of(host.pixels.data()), width, height, host.pictures_not_drawn);
}

// The picture now on the canvas, unless it has no size.
void draw_picture(WebHost& host, Monitor& monitor) {
  const int width = canvas_width(), height = canvas_height();
  if (width <= 0 || height <= 0) return;
  if (page_scales_picture()) {
    send_picture(host, monitor, width, height);
  } else {
    send_canvas(host, monitor, width, height);
  }
  host.pictures_not_drawn = 0;
}

}  // namespace

void draw_last_picture(WebHost& host) {
  if (host.pictures_not_drawn > 0) draw_picture(host, the_pc().monitor);
}

std::int64_t host_clock_ns(Pc&) { return paced_clock_ns(web_host().clock, page_clock_ns()); }

void host_switch_mode(Pc&, int) {}

void host_show_retrace(Pc& pc, std::int64_t retrace_ns) {
  WebHost& host = web_host();
  ++host.pictures_not_drawn;
  // The canvas is asked for its size only for the picture a callback shows.
  if (shown_at_callback(host.pacing, retrace_ns)) draw_picture(host, pc.monitor);
}

// Nothing to sleep through: the next frame's work starts at the retrace,
// in this callback or a later one.
std::int64_t host_wait_for_retrace(Pc&, std::int64_t retrace_ns) {
  stand_at_retrace(web_host().clock, retrace_ns);
  return retrace_ns;
}
