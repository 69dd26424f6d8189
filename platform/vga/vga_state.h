// What a windowed host keeps of the VGA: the frame buffer, the DAC as the
// game loaded it, and the current mode. The window shows them at each retrace.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// How a host lays out a 32-bit pixel: ARGB for SDL's textures, ABGR for a
// canvas's ImageData (red first in memory).
enum class PixelOrder { Argb, Abgr };

struct VgaState {
  Screen screen{};
  std::uint32_t palette[256]{};  // each DAC entry already expanded, in pixel_order
  PixelOrder pixel_order = PixelOrder::Argb;
  int mode = TextMode;
};

// Writes one DAC entry, as the data port would: only the low 6 bits count.
void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue);

