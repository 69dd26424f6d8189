/*
 * Loads the ramps first and paints the band over them; the other order would wipe out the white.
 */
#include "palette/base_palette.h"

#include "palette/ramps.h"
#include "platform/platform.h"

void draw_base_palette(bool nomonster, MonsterBand& band) {
  write_ramps(0);
  if (nomonster) {
    band = NoMonsterBand;
    return;
  }
  for (std::uint8_t index : band.indices) set_palette_entry(index, 63, 63, 63);
}
