// A driver for demo recordings and long soak runs: it looks at what a player
// sees (the field as last drawn and the band in force) and types a digit when
// the worm's heading leads into danger. It only types keys, so the game's
// rules stay untouched and every run stays the same.
#pragma once

#include <cstdint>
#include <optional>

#include "game/game.h"

// The digit to type before the coming iteration, if any: a turn toward the
// direction with the most room, when the way ahead is closing.
std::optional<std::uint8_t> autopilot_key(const Game& game);
