#include "palette/frame_palette.h"

#include "palette/colours.h"
#include "palette/ramps.h"
#include "palette/trail_colour.h"
#include "palette/wall_grey.h"
#include "platform/platform.h"

void update_frame_palette(std::int32_t n, bool nomonster, const MonsterBand& band) {
  // Restores, among others, the entries the previous band painted white.
  write_ramps(1);
  // The white entries show the band in force, which is the band the previous
  // frame was drawn with: on screen the white lags the compositor by a frame.
  if (!nomonster) {
    for (std::uint8_t index : band.indices) set_palette_entry(index, 63, 63, 63);
  }
  const PaletteColour trail = trail_colour(n);
  set_palette_entry(TrailColour, trail.red, trail.green, trail.blue);
  const std::uint8_t grey = wall_grey(n);
  set_palette_entry(WallColour, grey, grey, grey);
}
