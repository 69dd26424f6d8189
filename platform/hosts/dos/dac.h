// The DAC as the game last loaded it. The palette programme loads nearly all
// 256 entries every frame, most with the colour they already hold, and each
// port write is slow on the bus: an entry that would not change is left
// alone, found so in the caller, with no call.
#pragma once

#include <cstdint>

// An entry's 6-bit intensities as last loaded; a red of 0xFF, which no
// 6-bit intensity is, where the program does not know what the DAC holds.
struct DacEntry {
  std::uint8_t red, green, blue, unused;
};
extern DacEntry dac_contents[256];

// Index to 3C8h, then red, green and blue to 3C9h, and the entry kept.
void write_dac_entry_kept(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue);

// Loads the entry unless it already holds that colour.
inline void update_dac_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                             std::uint8_t blue) {
  const DacEntry& entry = dac_contents[index];
  if (entry.red == red && entry.green == green && entry.blue == blue) return;
  write_dac_entry_kept(index, red, green, blue);
}

// After a BIOS mode set, which loads the DAC itself.
void forget_dac_contents();
