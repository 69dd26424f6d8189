// Gamepads as a second keypad: the D-pad and the left stick type 8, 4, 6, 2
// when their direction changes, Back types Esc. Pads come and go while the
// game runs; with none, nothing here costs the game anything.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/pc/key_buffer.h"

// The four ways the keypad digits 8, 4, 6, 2 steer, or none.
enum class PadDirection { None, Up, Left, Right, Down };

struct PadState {
  SDL_GameController* controller = nullptr;
  PadDirection dpad = PadDirection::None;  // the D-pad button held last
  PadDirection stick = PadDirection::None;
  PadDirection typed = PadDirection::None;  // the direction last typed
  int stick_x = 0, stick_y = 0;
};

struct Gamepads {
  std::map<SDL_JoystickID, PadState> pads;
};

// Where the stick points, from the axes' -32768 to 32767: the axis pushed
// furthest, once it is pushed well past the middle. The direction held stays
// until the stick comes back towards the middle or another axis overtakes it
// clearly, so a stick held near a diagonal does not chatter.
PadDirection stick_direction(int x, int y, PadDirection held);

// The digit a direction types: '8', '4', '6' or '2'.
char direction_digit(PadDirection direction);

// Types that digit, as the keyboard would.
void type_direction(KeyBuffer& keys, PadDirection direction);

void open_gamepads(Gamepads& gamepads);
void close_gamepads(Gamepads& gamepads);

// Handles a controller event, typing into keys; false for any other event.
bool take_gamepad_event(Gamepads& gamepads, const SDL_Event& event, KeyBuffer& keys);
