#include "platform/hosts/desktop/comforts/gamepad.h"

#include <cstdlib>

#include "platform/pc/dos_keys.h"

namespace {

// Half way out a direction is taken; back within a quarter it is let go.
constexpr int PushedPast = 16384;
constexpr int LetGoWithin = 8192;
constexpr int Overtaken = 4096;

int reach(int x, int y, PadDirection direction) {
  switch (direction) {
    case PadDirection::Up: return -y;
    case PadDirection::Down: return y;
    case PadDirection::Left: return -x;
    case PadDirection::Right: return x;
    case PadDirection::None: return 0;
  }
  return 0;
}

PadDirection dpad_direction(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadDirection::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadDirection::Right;
    default: return PadDirection::None;
  }
}

// The D-pad wins over the stick; a change of either to a direction types it.
void steer(PadState& pad, KeyBuffer& keys) {
  const PadDirection now = pad.dpad != PadDirection::None ? pad.dpad : pad.stick;
  if (now == pad.typed) return;
  pad.typed = now;
  if (now != PadDirection::None) type_direction(keys, now);
}

void add_pad(Gamepads& gamepads, int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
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

}  // namespace

PadDirection stick_direction(int x, int y, PadDirection held) {
  PadDirection furthest = PadDirection::None;
  int furthest_reach = 0;
  for (const PadDirection d :
       {PadDirection::Up, PadDirection::Left, PadDirection::Right, PadDirection::Down}) {
    if (reach(x, y, d) > furthest_reach) {
      furthest = d;
      furthest_reach = reach(x, y, d);
    }
  }
  const int held_reach = reach(x, y, held);
  if (held != PadDirection::None && held_reach > LetGoWithin &&
      furthest_reach < held_reach + Overtaken)
    return held;
  return furthest_reach > PushedPast ? furthest : PadDirection::None;
}

char direction_digit(PadDirection direction) {
  switch (direction) {
    case PadDirection::Up: return '8';
    case PadDirection::Left: return '4';
    case PadDirection::Right: return '6';
    case PadDirection::Down: return '2';
    case PadDirection::None: break;
  }
  return '\0';
}

void type_direction(KeyBuffer& keys, PadDirection direction) {
  const auto digit = static_cast<unsigned char>(direction_digit(direction));
  if (const auto keystroke = keystroke_for_text(digit, false, false))
    put_keystroke(keys, *keystroke);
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

bool take_gamepad_event(Gamepads& gamepads, const SDL_Event& event, KeyBuffer& keys) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: add_pad(gamepads, event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: remove_pad(gamepads, event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto pad = gamepads.pads.find(event.cbutton.which);
      if (pad == gamepads.pads.end()) return true;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK && down) {
        if (const auto esc = keystroke_for_key(
                HostKeyPress{HostKey::Escape, '\0', false, false, false, false})) {
          put_keystroke(keys, *esc);
        }
      }
      const PadDirection direction = dpad_direction(event.cbutton.button);
      if (direction == PadDirection::None) return true;
      if (down)
        pad->second.dpad = direction;
      else if (pad->second.dpad == direction)
        pad->second.dpad = PadDirection::None;
      steer(pad->second, keys);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto pad = gamepads.pads.find(event.caxis.which);
      if (pad == gamepads.pads.end()) return true;
      PadState& state = pad->second;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        state.stick_x = event.caxis.value;
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        state.stick_y = event.caxis.value;
      else
        return true;
      state.stick = stick_direction(state.stick_x, state.stick_y, state.stick);
      steer(state, keys);
      return true;
    }
    default: return false;
  }
}
