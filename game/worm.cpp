/*
 * Judges, turns and moves the worm, in that order within an iteration, so the pixel it moves onto
 * is judged in the next one, after the plasma has been redrawn.
 */
#include "game/worm.h"

#include "palette/colours.h"

bool is_deadly(std::uint8_t pixel, const MonsterBand& band, const GameOptions& options) {
  if (pixel == WallColour || pixel == TrailColour) return true;
  if (options.nomonster) return false;
  for (std::uint8_t index : band.indices) {
    if (pixel == index) return true;
  }
  return false;
}

void steer(WormState& worm, std::uint8_t key) {
  for (int heading = 0; heading < 4; ++heading) {
    // Reversing is allowed and runs the worm onto its own trail, unless the band has just eaten
    // it.
    if (key == SteeringKeys[heading]) worm.heading = static_cast<Direction>(heading);
  }
}

void move_worm(WormState& worm) {
  // Needs no bounds check: a one-pixel step cannot jump the wall, where the collision test ends
  // the game before another move.
  switch (worm.heading) {
    case Direction::Up: --worm.y; break;
    case Direction::Left: --worm.x; break;
    case Direction::Right: ++worm.x; break;
    case Direction::Down: ++worm.y; break;
  }
}
