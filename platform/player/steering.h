// The steering map: every host input that steers the worm or ends the game
// (the digit keys and the keypad, the arrows where the player asks for them,
// a gamepad's D-pad and stick, the page's pad and swipes, the autopilot)
// comes down to one of five moves, and each move types the DOS keystroke the
// game reads for it. A host only says which of its inputs means which move.
#pragma once

#include <cstdint>

#include "game/worm.h"
#include "platform/pc/dos_keys.h"
#include "platform/player/player_keyboard.h"

// A way to head, in the order of the game's Direction values, or the end.
enum class PlayerMove : std::uint8_t { Up, Left, Right, Down, End };

// The move that heads the worm that way.
constexpr PlayerMove move_towards(Direction heading) {
  return static_cast<PlayerMove>(static_cast<int>(heading));
}

// The keystroke a move types: the game's steering key for its direction, or
// Esc for the end.
constexpr DosKeystroke keystroke_for_move(PlayerMove move) {
  return {move == PlayerMove::End ? EscKey : SteeringKeys[static_cast<int>(move)], 0};
}

// Types a move as the keypad would; false when the full buffer lost it.
inline bool type_move(PlayerKeyboard& keys, PlayerMove move) {
  return type_keystroke(keys, keystroke_for_move(move));
}
