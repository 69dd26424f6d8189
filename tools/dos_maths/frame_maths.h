// Everything the frame counter decides through a sine: both layer positions
// (with and without the monster), the band and the trail colour.
#pragma once

#include <cstdint>

#include "palette/monster_band.h"
#include "palette/ramps.h"
#include "plasma/layer_offsets.h"

struct FrameMaths {
  LayerOffsets layers, fast_layers;
  MonsterBand band;
  PaletteColour trail;
};

inline bool operator==(const FrameMaths& a, const FrameMaths& b) {
  for (int i = 0; i < 3; ++i) {
    if (a.layers.offset[i] != b.layers.offset[i] ||
        a.fast_layers.offset[i] != b.fast_layers.offset[i])
      return false;
  }
  return a.band.indices == b.band.indices && a.trail.red == b.trail.red &&
         a.trail.green == b.trail.green && a.trail.blue == b.trail.blue;
}

template <typename Layers, typename Band, typename Trail>
FrameMaths frame_maths(std::int32_t frame, Layers layers, Band band, Trail trail) {
  return {layers(frame, false), layers(frame, true), band(frame), trail(frame)};
}
