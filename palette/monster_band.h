// The monster band: four consecutive palette indices shown white, deadly to
// the worm and eating its trail where the plasma sum falls on them.
#pragma once

#include <array>
#include <cstdint>

struct MonsterBand {
  std::array<std::uint8_t, 4> indices;  // m0, m1, m2, m3
};

// The band a game starts with, before the first frame.
inline constexpr MonsterBand InitialBand{{50, 51, 52, 53}};

// With "nomonster": four indices no plasma sum can reach.
inline constexpr MonsterBand NoMonsterBand{{255, 255, 255, 255}};

// The band for frame counter n: it sweeps over indices 50 to 153 with a
// period of about 861 frames, dwelling at each end.
MonsterBand band_for_frame(std::int32_t n);

// 50 sin(n / 137): how far frame n's band lies from its middle, before its
// indices are truncated.
double band_swing(std::int32_t n);

// Once frame counter n's palette is loaded, its band takes over for the
// frame's picture; with "nomonster" the four 255s stay.
void advance_monster_band(MonsterBand& band, std::int32_t n, bool nomonster);
