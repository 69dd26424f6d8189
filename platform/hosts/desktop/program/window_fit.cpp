/*
 * Settles the size first, then tests the asked place with that size, so a place can hold once an
 * oversized window has been cut down.
 */
#include "platform/hosts/desktop/program/window_fit.h"

#include <algorithm>

namespace {

bool inside(const Rect& window, const Rect& area) {
  return window.x >= area.x && window.y >= area.y && window.x + window.w <= area.x + area.w &&
         window.y + window.h <= area.y + area.h;
}

}  // namespace

WindowSize default_window_size(const Rect& usable) {
  // In tenths, so that 90 % of the area stays exact.
  const int multiple = std::min(usable.w * 9 / (SmallestWindow.width * 10),
                                usable.h * 9 / (SmallestWindow.height * 10));
  // A 1920 x 1080 area gives min(5, 4) = 4, so 1280 x 960; a small one can give 0, raised here to
  // 1.
  const int whole = std::max(1, multiple);
  return {whole * SmallestWindow.width, whole * SmallestWindow.height};
}

Rect fit_window(const Rect& usable, std::optional<WindowSize> size,
                std::optional<WindowPlace> place) {
  const WindowSize wanted = size ? *size : default_window_size(usable);
  // A display smaller than 320 x 240 still gets the smallest window.
  const int width = std::max(SmallestWindow.width, std::min(wanted.width, usable.w));
  const int height = std::max(SmallestWindow.height, std::min(wanted.height, usable.h));
  if (place) {
    const Rect there{place->x, place->y, width, height};
    if (inside(there, usable)) return there;
  }
  // Where the smallest window exceeds the area, the halved difference is negative and the window
  // overhangs both sides.
  return {usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height};
}
