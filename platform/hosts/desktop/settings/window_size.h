// A window's size, and the numbers the command line and the settings file
// write it in.
#pragma once

#include <optional>
#include <string>

struct WindowSize {
  int width, height;
};

inline constexpr WindowSize SmallestWindow{320, 240};
inline constexpr int LargestWindowSide = 16384;

// A whole number from low to high written in plain digits; nothing otherwise.
std::optional<int> parse_whole_number(const std::string& text, int low, int high);

// "320x240" and up, at most 16384 either way; nothing for anything else.
std::optional<WindowSize> parse_window_size(const std::string& text);
