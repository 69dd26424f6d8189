/*
 * Keeps each DAC entry both raw and expanded to a host pixel, so that showing the screen takes one
 * lookup a pixel. pixel_order must be set before entries are loaded, as those already expanded are
 * not converted.
 */
#include "platform/pc/vga_state.h"

#include "platform/pc/dac_colours.h"

void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  vga.dac[index] = {red, green, blue};
  vga.palette[index] = vga.pixel_order == PixelOrder::Argb ? dac_to_argb(red, green, blue)
                                                           : dac_to_abgr(red, green, blue);
}

void show_vga_screen(const VgaState& vga, std::uint32_t* out, int pitch) {
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* indices = vga.screen.pixels + y * ScreenWidth;
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < ScreenWidth; ++x) row[x] = vga.palette[indices[x]];
  }
}
