// The VGA as the frontend shows it: the retrace wait hands over the picture
// of its retrace, the Screen through the DAC, and returns at once; the
// frontend calls the next frame when it is due. With "debug" the picture
// has the overscan border around it, line by line as the beam drew palette
// entry 0, so the timing bar's red share shows.
#include "platform/hosts/libretro/libretro_host.h"
#include "platform/machine/monotonic_clock.h"
#include "platform/machine/pc_host.h"
#include "platform/monitor/picture_layout.h"

namespace {

int border_of(const CoreOptions& options) { return options.debug ? BorderPixels : 0; }

std::size_t pitch_of(int width) { return static_cast<std::size_t>(width) * sizeof(std::uint32_t); }

void draw_picture(LibretroHost& host, const Monitor& monitor) {
  const int border = border_of(host.options);
  const int width = picture_width(host.options), height = picture_height(host.options);
  host.picture.resize(static_cast<std::size_t>(width) * height);
  // The border's lines first, the picture over them.
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = host.picture.data() + static_cast<std::ptrdiff_t>(y) * width;
    std::fill(row, row + width, monitor.border_lines[y * BorderLines / height]);
  }
  take_monitor_picture(monitor, host.picture.data() + border * width + border, width);
  frontend().video(host.picture.data(), width, height, pitch_of(width));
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

// The frontend keeps the size with the picture it repeats (RetroArch's
// screenshot of the frame is of that size), so the repeat says it. A
// frontend that cannot repeat one is handed the picture again: the game,
// over, has changed nothing of it since.
void repeat_picture(LibretroHost& host) {
  if (!frontend().video) return;
  if (!frontend().can_dupe) {
    draw_picture(host, the_pc().monitor);
    return;
  }
  const int width = picture_width(host.options), height = picture_height(host.options);
  frontend().video(nullptr, width, height, pitch_of(width));
}

std::int64_t host_clock_ns(Pc&) { return paced_clock_ns(libretro_host().clock, monotonic_ns()); }

void host_switch_mode(Pc&, int) {}

void host_show_retrace(Pc& pc, std::int64_t) {
  LibretroHost& host = libretro_host();
  if (host.video_enabled && frontend().video) draw_picture(host, pc.monitor);
}

// Nothing to wait through: the frontend calls the next frame when it is due.
std::int64_t host_wait_for_retrace(Pc&, std::int64_t retrace_ns) {
  stand_at_retrace(libretro_host().clock, retrace_ns);
  return retrace_ns;
}
