#include "game/worm.h"

#include "palette/colours.h"

bool is_deadly(std::uint8_t pixel, const MonsterBand& band, const GameOptions& options) {
  if (pixel == WallColour || pixel == TrailColour) return true;
  if (options.nomonster) return false;
  for (std::uint8_t index : band.m) {
    if (pixel == index) return true;
  }
  return false;
}

void steer(WormState& worm, std::uint8_t key) {
  switch (key) {
    case '8': worm.heading = Direction::Up; break;
    case '4': worm.heading = Direction::Left; break;
    case '6': worm.heading = Direction::Right; break;
    case '2': worm.heading = Direction::Down; break;
    default: break;
  }
}

void move_worm(WormState& worm) {
  switch (worm.heading) {
    case Direction::Up: --worm.y; break;
    case Direction::Left: --worm.x; break;
    case Direction::Right: ++worm.x; break;
    case Direction::Down: ++worm.y; break;
  }
}
