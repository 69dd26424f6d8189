// The Screen through the DAC as a window shows it: 6-bit
// values expanded to 8, optionally enlarged and given the monitor's shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/vga_state.h"
#include "platform/platform.h"

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // row-major, ARGB8888
};

// scale times the VGA's size; with aspect, pixels 1.2 times taller than wide
// (320 x 200 becomes 320 x 240 times scale), scaled by area as the window does.
Picture picture_of_screen(const Screen& screen, const Dac& dac, int scale, bool aspect);
