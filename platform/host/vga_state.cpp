/*
 * Expands each DAC entry to ARGB when written, so drawing only looks it up.
 */
#include "platform/host/vga_state.h"

#include "platform/host/dac_colours.h"

void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  vga.palette[index] = dac_to_argb(red, green, blue);
}

