// The steering map, input by input: every way a player steers the worm or
// ends the game, on each host that has it, and the codes DOS then reads.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/hosts/desktop/comforts/gamepad.h"
#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/player/player_keyboard.h"
#include "platform/player/steering.h"

namespace {

using Typing = std::function<void(PlayerKeyboard&)>;

struct SteeringCase {
  const char* input;
  Typing type;
  std::vector<int> codes;
};

// A digit typed on the main row, or on the keypad with NumLock on: both
// reach the host as text.
Typing digit(char32_t text) {
  return [text](PlayerKeyboard& keys) {
    if (const auto keystroke = keystroke_for_text(text, false, false))
      type_keystroke(keys, *keystroke);
  };
}

Typing key(HostKey pressed) {
  return [pressed](PlayerKeyboard& keys) {
    if (const auto keystroke = keystroke_for_key({pressed, 0, false, false, false, false}))
      type_keystroke(keys, *keystroke);
  };
}

// An arrow, for a player who has asked for the arrows to steer.
Typing arrow(SDL_Keycode pressed) {
  return [pressed](PlayerKeyboard& keys) {
    if (const auto move = arrow_move(pressed)) type_move(keys, *move);
  };
}

constexpr SDL_JoystickID Pad = 3;

Gamepads one_pad() {
  Gamepads gamepads;
  gamepads.pads[Pad] = Gamepad{};
  return gamepads;
}

// A pad's event, and the moves it types.
void take_pad_event(Gamepads& gamepads, const SDL_Event& event, PlayerKeyboard& keys) {
  PadMoves moves;
  EXPECT_TRUE(take_gamepad_event(gamepads, event, moves));
  if (moves.direction) type_move(keys, *moves.direction);
  if (moves.end) type_move(keys, PlayerMove::End);
}

// A pad's button pressed and let go.
Typing button(SDL_GameControllerButton pressed) {
  return [pressed](PlayerKeyboard& keys) {
    Gamepads gamepads = one_pad();
    SDL_Event event{};
    event.cbutton.which = Pad;
    event.cbutton.button = static_cast<Uint8>(pressed);
    for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      event.type = type;
      take_pad_event(gamepads, event, keys);
    }
  };
}

// The left stick pushed all the way, and back.
Typing stick(SDL_GameControllerAxis axis, Sint16 value) {
  return [axis, value](PlayerKeyboard& keys) {
    Gamepads gamepads = one_pad();
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = Pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    for (const Sint16 at : {value, Sint16{0}}) {
      event.caxis.value = at;
      take_pad_event(gamepads, event, keys);
    }
  };
}

// What the game reads, and what the kept game keeps: the same codes.
std::vector<int> read_codes(PlayerKeyboard& keys) {
  std::vector<int> codes, logged;
  while (code_waiting(keys.buffer)) codes.push_back(take_code(keys.buffer));
  for (const ScriptedKey& key : keys.log.keys) logged.push_back(key.code);
  EXPECT_EQ(logged, codes);
  return codes;
}

TEST(SteeringMap, EveryInputThatSteersTypesTheGamesKey) {
  const SteeringCase cases[] = {
      {"digit 8", digit(U'8'), {56}},
      {"digit 4", digit(U'4'), {52}},
      {"digit 6", digit(U'6'), {54}},
      {"digit 2", digit(U'2'), {50}},
      {"Esc", key(HostKey::Escape), {27}},
      {"arrow up", arrow(SDLK_UP), {56}},
      {"arrow left", arrow(SDLK_LEFT), {52}},
      {"arrow right", arrow(SDLK_RIGHT), {54}},
      {"arrow down", arrow(SDLK_DOWN), {50}},
      {"Home is no arrow", arrow(SDLK_HOME), {}},
      {"D-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), {56}},
      {"D-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {52}},
      {"D-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {54}},
      {"D-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {50}},
      {"Back", button(SDL_CONTROLLER_BUTTON_BACK), {27}},
      {"A", button(SDL_CONTROLLER_BUTTON_A), {}},
      {"stick up", stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), {56}},
      {"stick left", stick(SDL_CONTROLLER_AXIS_LEFTX, -32768), {52}},
      {"stick right", stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), {54}},
      {"stick down", stick(SDL_CONTROLLER_AXIS_LEFTY, 32767), {50}},
      {"right stick", stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), {}},
  };
  for (const SteeringCase& c : cases) {
    PlayerKeyboard keys;
    c.type(keys);
    EXPECT_EQ(read_codes(keys), c.codes) << c.input;
  }
}

}  // namespace
