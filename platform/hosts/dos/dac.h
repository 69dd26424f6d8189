// The DAC as the game last loaded it. The palette programme loads nearly all
// 256 entries every frame, most with the colour they already hold, and each
// port write is slow on the bus: an entry that would not change is left alone.
#pragma once

#include <cstdint>

// Index to 3C8h, then red, green and blue to 3C9h, unless the entry already
// holds that colour.
void update_dac_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// After a BIOS mode set, which loads the DAC itself.
void forget_dac_contents();
