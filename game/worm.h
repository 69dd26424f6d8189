// The worm: one pixel that never stops, its heading, and the rules that move
// and kill it.
#pragma once

#include <cstdint>

#include "game/game_options.h"
#include "palette/monster_band.h"

enum class Direction : std::uint8_t { Up = 0, Left = 1, Right = 2, Down = 3 };

// The key that turns the worm each way, indexed by Direction: the digits of
// a numeric keypad, 8 up, 4 left, 6 right, 2 down.
inline constexpr std::uint8_t SteeringKeys[] = {'8', '4', '6', '2'};

inline constexpr std::uint8_t EscKey = 27;

struct WormState {
  std::int16_t x = 160;  // column, 0 at the left
  std::int16_t y = 100;  // row, 0 at the top
  Direction heading = Direction::Up;
  std::int32_t frame_counter = 0;  // iterations so far: the animation's only clock
  std::uint8_t last_key = 0;       // code read in the latest iteration, 0 for none
  bool game_over = false;          // set by the collision test
};

// The collision test on the shadow byte under the worm: the wall, the trail,
// or (unless "nomonster") one of the four band indices in force.
bool is_deadly(std::uint8_t pixel, const MonsterBand& band, const GameOptions& options);

// A steering key turns the worm its way; every other code leaves the heading
// alone.
void steer(WormState& worm, std::uint8_t key);

// One pixel in the direction of the heading.
void move_worm(WormState& worm);
