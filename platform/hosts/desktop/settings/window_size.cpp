/*
 * Reads plain digits into a bounded int, and a window size as two such numbers split at the first
 * x.
 */
#include "platform/hosts/desktop/settings/window_size.h"

std::optional<int> parse_whole_number(const std::string& text, int low, int high) {
  // Nine digits reach 999999999 at most, which fits an int, so the loop cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<WindowSize> parse_window_size(const std::string& text) {
  // In "320x240x2" the second x falls into the height and fails as a non-digit.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = parse_whole_number(text.substr(0, x), SmallestWindow.width, LargestWindowSide);
  const auto height =
      parse_whole_number(text.substr(x + 1), SmallestWindow.height, LargestWindowSide);
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}
