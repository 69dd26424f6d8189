// Gamepads as a second keypad: the D-pad and the left stick steer when their
// direction changes, Back ends the game, each through the steering map. Pads come and go while the
// game runs; with none, nothing here costs the game anything.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/player/stick_direction.h"

struct PadState {
  SDL_GameController* controller = nullptr;
  PadDirection dpad;  // the D-pad button held last
  PadDirection stick;
  PadDirection typed;  // the direction last typed
  int stick_x = 0, stick_y = 0;
};

struct Gamepads {
  std::map<SDL_JoystickID, PadState> pads;
};

// The move a pad's button types: the D-pad's four ways, and Back (Select)
// for the end; none for any other button.
std::optional<PlayerMove> pad_button_move(Uint8 button);

void open_gamepads(Gamepads& gamepads);
void close_gamepads(Gamepads& gamepads);

// Handles a controller event, typing into keys; false for any other event.
bool take_gamepad_event(Gamepads& gamepads, const SDL_Event& event, PlayerKeyboard& keys);
