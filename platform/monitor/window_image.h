// The whole window as a monitor shows it: black around the tube's picture,
// the overscan border in entry 0's colours, and the picture in its 4:3 place.
#pragma once

#include <cstdint>

#include "platform/monitor/picture_layout.h"
#include "platform/monitor/picture_scaler.h"
#include "platform/pc/vga_state.h"

struct WindowImage {
  PictureScaling scaling = PictureScaling::Smooth;  // the player's choice, fixed for the game
  int width = 0, height = 0;
  PictureLayout layout{};
  PictureScaler picture;
};

// Sets the image up for an output of width x height pixels.
void size_window_image(WindowImage& image, int width, int height);

// Draws the window into out, pitch pixels a row: the picture through the DAC
// as it stands, the border line by line from border_lines (top to bottom of
// the monitor), black elsewhere.
void compose_window_image(WindowImage& image, const VgaState& vga,
                          const std::uint32_t* border_lines, int border_line_count,
                          std::uint32_t* out, int pitch);
