#include "platform/pc/vga_state.h"

#include "platform/pc/dac_colours.h"

void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  vga.dac[index] = {red, green, blue};
  vga.palette[index] = vga.pixel_order == PixelOrder::Argb ? dac_to_argb(red, green, blue)
                                                           : dac_to_abgr(red, green, blue);
}
