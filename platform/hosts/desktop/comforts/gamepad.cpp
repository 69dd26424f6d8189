/*
 * Turns controller events into typed moves, with one state for each open pad. take_gamepad_event
 * sorts the events: device events open and close pads, while button and axis events update the
 * D-pad or stick direction of the pad they came from. Both then meet in type_pad_direction, which
 * types only on a change.
 */
#include "platform/hosts/desktop/comforts/gamepad.h"

namespace {

// The D-pad wins over the stick; a change of either to a direction types it.
void type_pad_direction(PadState& pad, PlayerKeyboard& keys) {
  const PadDirection now = pad.dpad ? pad.dpad : pad.stick;
  // With Up held on the D-pad, pushing the stick left types nothing; releasing Up then types Left.
  // Centring both empties typed, so the same direction can be typed again.
  if (now == pad.typed) return;
  pad.typed = now;
  if (now) type_move(keys, *now);
}

void add_pad(Gamepads& gamepads, int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
  // An added event carries a device index, but later events carry the instance id, so the map is
  // keyed by the id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (gamepads.pads.count(id)) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the second open
    return;
  }
  gamepads.pads[id].controller = controller;
}

void remove_pad(Gamepads& gamepads, SDL_JoystickID id) {
  const auto pad = gamepads.pads.find(id);
  if (pad == gamepads.pads.end()) return;
  SDL_GameControllerClose(pad->second.controller);
  gamepads.pads.erase(pad);
}

void button_event(PadState& pad, const SDL_ControllerButtonEvent& event, PlayerKeyboard& keys) {
  const std::optional<PlayerMove> move = pad_button_move(event.button);
  if (!move) return;
  const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
  // End is typed on the press alone and leaves the held direction as it was.
  if (*move == PlayerMove::End) {
    if (down) type_move(keys, PlayerMove::End);
    return;
  }
  // The newest press wins: with Up held, pressing Right steers right, and releasing Up then
  // changes nothing.
  if (down)
    pad.dpad = move;
  else if (pad.dpad == move)
    pad.dpad.reset();
  type_pad_direction(pad, keys);
}

void axis_event(PadState& pad, const SDL_ControllerAxisEvent& event, PlayerKeyboard& keys) {
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX)
    pad.stick_x = event.value;
  else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY)
    pad.stick_y = event.value;
  else
    return;
  // An event brings one axis only, so both are remembered; the previous direction goes in along
  // with them.
  pad.stick = stick_direction(pad.stick_x, pad.stick_y, pad.stick);
  type_pad_direction(pad, keys);
}

}  // namespace

std::optional<PlayerMove> pad_button_move(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PlayerMove::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PlayerMove::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PlayerMove::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PlayerMove::Right;
    case SDL_CONTROLLER_BUTTON_BACK: return PlayerMove::End;
    default: return std::nullopt;
  }
}

void open_gamepads(Gamepads& gamepads) {
  gamepads.pads.clear();
  // Pads already plugged in arrive as device-added events too.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void close_gamepads(Gamepads& gamepads) {
  for (auto& [id, pad] : gamepads.pads) SDL_GameControllerClose(pad.controller);
  gamepads.pads.clear();
}

bool take_gamepad_event(Gamepads& gamepads, const SDL_Event& event, PlayerKeyboard& keys) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: add_pad(gamepads, event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: remove_pad(gamepads, event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto pad = gamepads.pads.find(event.cbutton.which);
      // An event from a pad that is not in the map is still consumed, but types nothing.
      if (pad != gamepads.pads.end()) button_event(pad->second, event.cbutton, keys);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto pad = gamepads.pads.find(event.caxis.which);
      if (pad != gamepads.pads.end()) axis_event(pad->second, event.caxis, keys);
      return true;
    }
    default: return false;
  }
}
