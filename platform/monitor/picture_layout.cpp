#include "platform/monitor/picture_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace {

constexpr int FourThreeHeight = ScreenWidth * 3 / 4;  // the 200 lines as the tube shows them

int at_least_one(double v) { return std::max(1, static_cast<int>(std::lround(v))); }

// The picture at a whole multiple, centred; the border as wide as it would be
// at that multiple, where the window leaves room for it.
PictureLayout layout_whole_multiple(int output_width, int output_height, int multiple) {
  const int picture_w = ScreenWidth * multiple;
  const int picture_h = whole_row_top(multiple, ScreenHeight);
  const Rect picture{(output_width - picture_w) / 2, (output_height - picture_h) / 2, picture_w,
                     picture_h};
  const int border_x = std::min(static_cast<int>(std::lround(BorderPixels * multiple)), picture.x);
  const int border_y =
      std::min(static_cast<int>(std::lround(BorderPixels * PixelAspect * multiple)), picture.y);
  return {{picture.x - border_x, picture.y - border_y, picture_w + 2 * border_x,
           picture_h + 2 * border_y},
          picture,
          multiple};
}

}  // namespace

// Rounded to the nearest in tenths: 1.2 k y is never half-way between two rows.
int whole_row_top(int multiple, int vga_row) { return (12 * multiple * vga_row + 5) / 10; }

PictureLayout layout_picture(int output_width, int output_height, PictureScaling scaling) {
  const int multiple = std::min(output_width / ScreenWidth, output_height / FourThreeHeight);
  if (scaling == PictureScaling::Integer && multiple >= 1)
    return layout_whole_multiple(output_width, output_height, multiple);
  const double monitor_width = ScreenWidth + 2 * BorderPixels;
  const double monitor_height = (ScreenHeight + 2 * BorderPixels) * PixelAspect;
  const double unit =
      std::max(0.0, std::min(output_width / monitor_width, output_height / monitor_height));

  PictureLayout layout{};
  const int picture_w = at_least_one(ScreenWidth * unit);
  const int picture_h = at_least_one(ScreenHeight * PixelAspect * unit);
  const int border_x = static_cast<int>(std::lround(BorderPixels * unit));
  const int border_y = static_cast<int>(std::lround(BorderPixels * PixelAspect * unit));
  const int monitor_w = picture_w + 2 * border_x;
  const int monitor_h = picture_h + 2 * border_y;
  layout.monitor = {(output_width - monitor_w) / 2, (output_height - monitor_h) / 2, monitor_w,
                    monitor_h};
  layout.picture = {layout.monitor.x + border_x, layout.monitor.y + border_y, picture_w, picture_h};
  return layout;
}
