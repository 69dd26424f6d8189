/*
 * Paints a window row by row: black outside the monitor, the border colour around the picture, the
 * scaled picture inside. Sizing must come first, since composing relies on its layout and scaler.
 * Each composition scales the VGA rows once, then builds every output row from them.
 */
#include "platform/monitor/window_frame.h"

#include <algorithm>

namespace {

constexpr std::uint32_t Black = 0xFF000000u;

void fill(std::uint32_t* row, int from, int to, std::uint32_t colour) {
  if (from < to) std::fill(row + from, row + to, colour);
}

}  // namespace

void size_window_frame(WindowFrame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.layout = layout_picture(width, height, frame.scaling);
  size_picture_scaler(frame.picture, frame.layout.picture.w, frame.layout.picture.h);
}

void compose_window_frame(WindowFrame& frame, const VgaState& vga,
                          const std::uint32_t* border_lines, int border_line_count,
                          std::uint32_t* out, int pitch) {
  const Rect& monitor = frame.layout.monitor;
  const Rect& picture = frame.layout.picture;
  scale_picture_rows(frame.picture, vga);
  for (int y = 0; y < frame.height; ++y) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    if (y < monitor.y || y >= monitor.y + monitor.h) {
      fill(row, 0, frame.width, Black);
      continue;
    }
    const std::uint32_t border =
        border_lines[std::int64_t{y - monitor.y} * border_line_count / monitor.h];
    fill(row, 0, monitor.x, Black);
    fill(row, monitor.x + monitor.w, frame.width, Black);
    if (y < picture.y || y >= picture.y + picture.h) {
      fill(row, monitor.x, monitor.x + monitor.w, border);
      continue;
    }
    fill(row, monitor.x, picture.x, border);
    fill(row, picture.x + picture.w, monitor.x + monitor.w, border);
    write_picture_row(frame.picture, y - picture.y, row + picture.x);
  }
}
