/*
 * Keeps the open controllers in a map by SDL's instance id and turns their events into moves. A
 * button or axis event changes its own part of that pad's reading; the whole reading then goes to
 * steer_pad with the pad's own steering state. open_gamepads comes first, since it starts the
 * subsystem whose events fill the map.
 */
#include "platform/hosts/desktop/comforts/gamepad.h"

namespace {

void add_pad(Gamepads& gamepads, int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
  // The device index serves only to open the pad, as it can shift when pads come and go; button
  // and axis events name the pad by its instance id.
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

void button_event(PadReading& reading, const SDL_ControllerButtonEvent& event) {
  const std::optional<PlayerMove> move = pad_button_move(event.button);
  if (!move) return;
  const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
  // End has a field of its own; the four ways use their enum value as the index into ways.
  if (*move == PlayerMove::End)
    reading.end = down;
  else
    reading.ways[static_cast<int>(*move)] = down;
}

// An event brings one axis, so the other keeps its last value and a diagonal survives.
void axis_event(PadReading& reading, const SDL_ControllerAxisEvent& event) {
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) reading.stick_x = event.value;
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) reading.stick_y = event.value;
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

bool take_gamepad_event(Gamepads& gamepads, const SDL_Event& event, PadMoves& moves) {
  // Cleared before anything else, so that no path leaves the caller an earlier event's moves.
  moves = {};
  Gamepad* pad = nullptr;
  switch (event.type) {
    // Here which is a device index, but in the removal below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: add_pad(gamepads, event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: remove_pad(gamepads, event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto found = gamepads.pads.find(event.cbutton.which);
          found != gamepads.pads.end()) {
        pad = &found->second;
        button_event(pad->reading, event.cbutton);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto found = gamepads.pads.find(event.caxis.which); found != gamepads.pads.end()) {
        pad = &found->second;
        axis_event(pad->reading, event.caxis);
      }
      break;
    default: return false;
  }
  // An event from a pad not in the map is still taken, but types nothing.
  if (pad) moves = steer_pad(pad->steering, pad->reading);
  return true;
}
