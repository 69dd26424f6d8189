/*
 * Routes palette changes through the DAC copy, which drops repeated colours.
 */
#include "platform/hosts/dos/dac.h"
#include "platform/platform.h"

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  update_dac_entry(index, red, green, blue);
}
