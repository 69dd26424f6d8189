#include "platform/host/vga_state.h"

#include <algorithm>

#include "platform/host/dac_colours.h"

void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  vga.palette[index] = dac_to_argb(red, green, blue);
}

void expand_picture(const VgaState& vga, int scale_x, int scale_y, std::uint32_t* out, int pitch) {
  const std::uint8_t* pixel = vga.screen.pixels;
  for (int y = 0; y < ScreenHeight; ++y, pixel += ScreenWidth) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * scale_y * pitch;
    std::uint32_t* column = row;
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint32_t colour = vga.palette[pixel[x]];
      for (int i = 0; i < scale_x; ++i) *column++ = colour;
    }
    // The rest of the scaled rows are copies of the first.
    for (int copy = 1; copy < scale_y; ++copy) {
      std::copy(row, row + ScreenWidth * scale_x, row + static_cast<std::ptrdiff_t>(copy) * pitch);
    }
  }
}
