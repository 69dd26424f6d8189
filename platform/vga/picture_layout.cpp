/*
 * Finds one scale that fits picture and border into the output, rounds each part to whole pixels,
 * then centres the total.
 */
#include "platform/vga/picture_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace {

constexpr double PixelAspect = 1.2;  // 320 x 200 on a 4:3 tube
constexpr double BorderPixels = 4.0;

int at_least_one(double v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

PictureLayout layout_picture(int output_width, int output_height) {
  const double monitor_width = ScreenWidth + 2 * BorderPixels;
  const double monitor_height = (ScreenHeight + 2 * BorderPixels) * PixelAspect;
  // The tighter direction decides: 960 x 720 gives min(960 / 328, 720 / 249.6) = 2.885, so a 923 x
  // 692 picture with borders of 12 and 14, 947 x 720 in all.
  const double unit = std::max(
      0.0, std::min(output_width / monitor_width, output_height / monitor_height));

  PictureLayout layout{};
  // An output of zero size still gets a picture of 1 x 1, never an empty one.
  const int picture_w = at_least_one(ScreenWidth * unit);
  const int picture_h = at_least_one(ScreenHeight * PixelAspect * unit);
  const int border_x = static_cast<int>(std::lround(BorderPixels * unit));
  const int border_y = static_cast<int>(std::lround(BorderPixels * PixelAspect * unit));
  const int monitor_w = picture_w + 2 * border_x;
  const int monitor_h = picture_h + 2 * border_y;
  layout.monitor = {(output_width - monitor_w) / 2, (output_height - monitor_h) / 2, monitor_w, monitor_h};
  layout.picture = {layout.monitor.x + border_x, layout.monitor.y + border_y, picture_w, picture_h};
  return layout;
}
