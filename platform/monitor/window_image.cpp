/*
 * Composes the window's pixels from a layout and a scaler that are set up together for one output
 * size. A new size or scaling choice takes effect only through another sizing call, which has to
 * precede composing.
 */
#include "platform/monitor/window_image.h"

#include <algorithm>

namespace {

constexpr std::uint32_t Black = 0xFF000000u;

void fill(std::uint32_t* row, int from, int to, std::uint32_t colour) {
  // An empty or reversed span draws nothing, as where the monitor touches the window's edge and
  // leaves no bar.
  if (from < to) std::fill(row + from, row + to, colour);
}

}  // namespace

void size_window_image(WindowImage& image, int width, int height) {
  image.width = width;
  image.height = height;
  image.layout = layout_picture(width, height, image.scaling);
  size_picture_scaler(image.picture, image.layout);
}

void compose_window_image(WindowImage& image, const VgaState& vga,
                          const std::uint32_t* border_lines, int border_line_count,
                          std::uint32_t* out, int pitch) {
  const Rect& monitor = image.layout.monitor;
  const Rect& picture = image.layout.picture;
  scale_picture_rows(image.picture, vga);
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    // A monitor of height 0 lets no row past this test, so the division by its height below never
    // meets zero.
    if (y < monitor.y || y >= monitor.y + monitor.h) {
      fill(row, 0, image.width, Black);
      continue;
    }
    const std::uint32_t border =
        border_lines[std::int64_t{y - monitor.y} * border_line_count / monitor.h];
    fill(row, 0, monitor.x, Black);
    fill(row, monitor.x + monitor.w, image.width, Black);
    if (y < picture.y || y >= picture.y + picture.h) {
      fill(row, monitor.x, monitor.x + monitor.w, border);
      continue;
    }
    fill(row, monitor.x, picture.x, border);
    fill(row, picture.x + picture.w, monitor.x + monitor.w, border);
    write_picture_row(image.picture, y - picture.y, row + picture.x);
  }
}
