#include "palette/monster_band.h"

#include <cmath>

double band_swing(std::int32_t n) { return std::sin(static_cast<double>(n) / 137.0) * 50.0; }

MonsterBand band_for_frame(std::int32_t n) {
  static constexpr double Bases[4] = {100.0, 101.0, 102.0, 103.0};
  const double k = band_swing(n);
  MonsterBand band{};
  for (int i = 0; i < 4; ++i) {
    // Each index from K on its own, truncated: K + base is never negative.
    band.indices[i] = static_cast<std::uint8_t>(static_cast<int>(k + Bases[i]));
  }
  return band;
}

void advance_monster_band(MonsterBand& band, std::int32_t n, bool nomonster) {
  if (!nomonster) band = band_for_frame(n);
}
