// What a windowed host keeps of the VGA: the frame buffer, the DAC as the
// game loaded it, and the current mode. The window shows them at each retrace.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct VgaState {
  Screen screen{};
  std::uint32_t palette[256]{};  // each DAC entry already expanded to ARGB8888
  int mode = TextMode;
};

// Writes one DAC entry, as the data port would: only the low 6 bits count.
void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue);

