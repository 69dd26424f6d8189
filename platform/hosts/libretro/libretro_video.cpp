// The VGA as the frontend shows it: the retrace wait hands over the picture
// of its retrace, the Screen through the DAC, and returns at once; the
// frontend calls the next frame when it is due. With "debug" the picture
// has the overscan border around it, line by line as the beam drew palette
// entry 0, so the timing bar's red share shows.
#include "platform/hosts/libretro/libretro_host.h"
#include "platform/monitor/monitor.h"
#include "platform/monitor/picture_layout.h"
#include "platform/platform.h"

namespace {

int border_of(const CoreOptions& options) { return options.debug ? BorderPixels : 0; }

void draw_picture(LibretroHost& host, const std::uint32_t* border_lines) {
  const int border = border_of(host.options);
  const int width = picture_width(host.options), height = picture_height(host.options);
  host.picture.resize(static_cast<std::size_t>(width) * height);
  // The border's lines first, the picture over them.
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = host.picture.data() + static_cast<std::ptrdiff_t>(y) * width;
    std::fill(row, row + width, border_lines[y * BorderLines / height]);
  }
  show_vga_screen(host.vga, host.picture.data() + border * width + border, width);
  frontend().video(host.picture.data(), width, height, width * sizeof(std::uint32_t));
}

}  // namespace

int picture_width(const CoreOptions& options) { return ScreenWidth + 2 * border_of(options); }
int picture_height(const CoreOptions& options) { return ScreenHeight + 2 * border_of(options); }

retro_game_geometry picture_geometry(const CoreOptions& options) {
  const int width = picture_width(options), height = picture_height(options);
  return {static_cast<unsigned>(width), static_cast<unsigned>(height),
          ScreenWidth + 2 * BorderPixels, ScreenHeight + 2 * BorderPixels,
          static_cast<float>(width / (height * PixelAspect))};
}

std::int64_t since_retrace_ns(const LibretroHost& host) {
  return host.at_retrace ? 0 : monotonic_ns() - host.work_start_ns;
}

Screen& screen() { return libretro_host().vga.screen; }

void set_video_mode(int mode) {
  LibretroHost& host = libretro_host();
  host.vga.mode = mode;
  host.vga.screen = Screen{};
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  LibretroHost& host = libretro_host();
  load_dac_entry(host.vga, index, red, green, blue);
  if (index == 0) record_border_colour(host.border, since_retrace_ns(host), host.vga.palette[0]);
}

void wait_vertical_retrace() {
  LibretroHost& host = libretro_host();
  std::uint32_t border_lines[BorderLines];
  finish_border_period(host.border, border_lines, BorderLines);
  if (host.video_enabled && frontend().video) draw_picture(host, border_lines);
  count_retrace(host.retraces);
  if (host.watching) type_due_keys(host.scripted, host.retraces);
  host.at_retrace = true;
}
