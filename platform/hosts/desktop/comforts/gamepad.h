// Gamepads as a second keypad, by the gamepad's rule every host follows: the
// D-pad and the left stick steer when their direction changes, Back ends the
// game. Pads come and go while the game runs; with none, nothing here costs
// the game anything.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/player/steer_pad.h"

struct Gamepad {
  SDL_GameController* controller = nullptr;
  PadReading reading;  // as its events have left it
  PadSteering steering;
};

struct Gamepads {
  std::map<SDL_JoystickID, Gamepad> pads;
};

// The move a pad's button stands for: the D-pad's four ways, and Back
// (Select) for the end; none for any other button.
std::optional<PlayerMove> pad_button_move(Uint8 button);

void open_gamepads(Gamepads& gamepads);
void close_gamepads(Gamepads& gamepads);

// Handles a controller event, putting what it types into moves; false for
// any other event.
bool take_gamepad_event(Gamepads& gamepads, const SDL_Event& event, PadMoves& moves);
