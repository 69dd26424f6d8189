/*
 * Turns a frame number into three table indices: layer_places evaluates the sines, and
 * compute_layer_offsets truncates the results and flattens them row-major.
 */
#include "plasma/layer_offsets.h"

#include <cmath>

#include "plasma/ring_table.h"

LayerPlaces layer_places(std::int32_t frame, bool nomonster) {
  const double f = static_cast<double>(frame);
  // Frames per radian for layer 0: 361 makes its period 2 pi * 361, about 2268 frames.
  const double column_divisor = nomonster ? 61.0 : 361.0;
  const double row_divisor = nomonster ? 47.0 : 347.0;
  LayerPlaces places{};
  for (int n = 0; n < 3; ++n) {
    const double layer = static_cast<double>(n);
    places.column[n] = std::sin(f / (17.0 * layer + column_divisor) + layer * 2.7) * 160.0 + 160.0;
    places.row[n] = std::sin(f / (10.0 * layer + row_divisor) + layer * 1.3) * 100.0 + 100.0;
  }
  return places;
}

LayerOffsets compute_layer_offsets(std::int32_t frame, bool nomonster) {
  const LayerPlaces places = layer_places(frame, nomonster);
  LayerOffsets offsets{};
  for (int n = 0; n < 3; ++n) {
    const auto column = static_cast<std::int32_t>(places.column[n]);
    const auto row = static_cast<std::int32_t>(places.row[n]);
    // At frame 0, layer 0 has column 160 and row 100: 100 * 640 + 160 = 64160.
    offsets.offset[n] = row * RingTableWidth + column;
  }
  return offsets;
}
