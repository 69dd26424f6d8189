// The whole window as a monitor shows it: black around the tube's picture,
// the overscan border in entry 0's colours, and the 320 x 200 picture scaled
// to its 4:3 place by area, so pixels stay sharp at any size: an output
// pixel that straddles two VGA pixels takes each by the share it covers,
// the rest are solid. At whole-number scales nothing is blended at all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/picture_layout.h"
#include "platform/host/vga_state.h"

// For one output column (or row): the VGA pixel it starts in, and how much
// of the next one it takes, in 256ths.
struct AreaStep {
  int source;
  std::uint32_t next_weight;
};

// One VGA pixel across: the output columns it fills alone, then at most one
// column it shares with the next pixel, by that column's weight.
struct ColumnRun {
  int solid;
  std::uint32_t shared_weight;  // 0 when no column is shared
};

struct WindowFrame {
  int width = 0, height = 0;
  PictureLayout layout{};
  std::vector<ColumnRun> columns;  // one per VGA column
  std::vector<AreaStep> rows;      // one per output row of the picture
  std::vector<std::uint32_t> scaled_rows;  // each VGA row already scaled across
};

// Sets the frame up for an output of width x height pixels.
void size_window_frame(WindowFrame& frame, int width, int height);

// Draws the window into out, pitch pixels a row: the picture through the DAC
// as it stands, the border line by line from border_lines (top to bottom of
// the monitor), black elsewhere.
void compose_window_frame(WindowFrame& frame, const VgaState& vga, const std::uint32_t* border_lines,
                          int border_line_count, std::uint32_t* out, int pitch);
