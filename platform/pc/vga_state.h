// The VGA as every host keeps it: the frame buffer, the DAC as the game
// loaded it, and the current mode. A window shows them at each retrace.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

// The DAC's 256 entries, red, green, blue each, as the game wrote them
// (6-bit values; a write past 63 is kept as it came, so tests can see it).
using Dac = std::array<std::array<std::uint8_t, 3>, 256>;

// How a host lays out a 32-bit pixel: ARGB for SDL's textures, ABGR for a
// canvas's ImageData (red first in memory).
enum class PixelOrder { Argb, Abgr };

struct VgaState {
  Screen screen{};
  Dac dac{};
  std::uint32_t palette[256]{};  // each DAC entry already expanded, in pixel_order
  PixelOrder pixel_order = PixelOrder::Argb;
  int mode = TextMode;
};

// Writes one DAC entry, as the data port would: only the low 6 bits show.
void load_dac_entry(VgaState& vga, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue);

// The Screen through the DAC: 320 x 200 pixels, rows pitch pixels apart.
void show_vga_screen(const VgaState& vga, std::uint32_t* out, int pitch);
