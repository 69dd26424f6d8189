/*
 * Samples one sine per axis for each layer, the layer number changing both period and phase, and
 * packs the truncated results into one table index.
 */
#include "plasma/layer_offsets.h"

#include <cmath>

#include "plasma/ring_table.h"

LayerOffsets compute_layer_offsets(std::int32_t frame, bool nomonster) {
  const double f = static_cast<double>(frame);
  const double column_divisor = nomonster ? 61.0 : 361.0;
  const double row_divisor = nomonster ? 47.0 : 347.0;
  LayerOffsets offsets{};
  for (int n = 0; n < 3; ++n) {
    const double layer = static_cast<double>(n);
    // At frame 0 layer 0 gets column 160 and row 100, so its index is 100 * 640 + 160 = 64160.
    const auto column = static_cast<std::int32_t>(
        std::sin(f / (17.0 * layer + column_divisor) + layer * 2.7) * 160.0 + 160.0);
    const auto row = static_cast<std::int32_t>(
        std::sin(f / (10.0 * layer + row_divisor) + layer * 1.3) * 100.0 + 100.0);
    offsets.offset[n] = row * RingTableWidth + column;
  }
  return offsets;
}
