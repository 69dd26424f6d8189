// The 320 x 200 picture through the DAC, scaled to any size by area: an
// output pixel that straddles two VGA pixels takes each by the share it
// covers, the rest are solid. Pixels stay sharp at any size without
// shimmering, and at whole-number scales nothing is blended at all. With
// integer scaling nothing is blended either: each VGA row takes the whole
// rows the layout gives it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/monitor/picture_layout.h"
#include "platform/pc/vga_state.h"

// For one output row: the VGA row it starts in, and how much of the next one
// it takes, in 256ths.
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

struct PictureScaler {
  int width = 0, height = 0;
  std::vector<ColumnRun> columns;          // one per VGA column
  std::vector<AreaStep> rows;              // one per output row
  std::vector<std::uint32_t> scaled_rows;  // each VGA row, scaled across
};

// Sets the scaler up for a picture of width x height, at least 1 x 1.
void size_picture_scaler(PictureScaler& scaler, int width, int height);

// Sets it up for the picture of a layout: by area at the picture's size, or
// in whole blocks where the layout has a multiple.
void size_picture_scaler(PictureScaler& scaler, const PictureLayout& layout);

// Takes the picture as it stands: every VGA row through the DAC, scaled across.
void scale_picture_rows(PictureScaler& scaler, const VgaState& vga);

// Writes output row y of the scaled picture, width pixels.
void write_picture_row(const PictureScaler& scaler, int y, std::uint32_t* out);
