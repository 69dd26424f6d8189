// The player's keys and RetroPad as the keypad the game steers by: each comes
// down to a move of the steering map, typed into the 15-keystroke buffer the
// game reads. The digits 8, 4, 6, 2 on the main row and the keypad steer, Esc
// ends the game, and the arrows steer where the player asks for them. The
// D-pad types a direction when the way it points changes to it; Select and
// Start end the game. While a kept game is watched, its keys are the game's
// only ones.
#include <optional>

#include "platform/hosts/libretro/libretro_host.h"
#include "platform/platform.h"
#include "platform/player/steering.h"

namespace {

std::optional<PlayerMove> key_move(unsigned keycode, bool arrows_steer) {
  switch (keycode) {
    case RETROK_8:
    case RETROK_KP8: return PlayerMove::Up;
    case RETROK_4:
    case RETROK_KP4: return PlayerMove::Left;
    case RETROK_6:
    case RETROK_KP6: return PlayerMove::Right;
    case RETROK_2:
    case RETROK_KP2: return PlayerMove::Down;
    case RETROK_ESCAPE: return PlayerMove::End;
    default: break;
  }
  if (!arrows_steer) return std::nullopt;
  switch (keycode) {
    case RETROK_UP: return PlayerMove::Up;
    case RETROK_LEFT: return PlayerMove::Left;
    case RETROK_RIGHT: return PlayerMove::Right;
    case RETROK_DOWN: return PlayerMove::Down;
    default: return std::nullopt;
  }
}

// Dropped when the buffer is full, as by the BIOS. While a kept game is
// watched the game reads its keys alone, and these wait unread.
void type(LibretroHost& host, PlayerMove move) {
  put_keystroke(host.keys, keystroke_for_move(move));
}

bool pressed(unsigned button) {
  return frontend().input_state && frontend().input_state(0, RETRO_DEVICE_JOYPAD, 0, button) != 0;
}

}  // namespace

void RETRO_CALLCONV keyboard_event(bool down, unsigned keycode, std::uint32_t, std::uint16_t) {
  LibretroHost& host = libretro_host();
  if (!down || !host.playing) return;
  if (const auto move = key_move(keycode, host.options.arrows_steer)) type(host, *move);
}

void poll_pad(LibretroHost& host) {
  if (frontend().input_poll) frontend().input_poll();
  static constexpr unsigned Ways[] = {RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_LEFT,
                                      RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_DOWN};
  PadState& pad = host.pad;
  // A button pressed since the last poll takes over; letting go of the one
  // that points leaves the pad pointing nowhere until the next press.
  for (int way = 0; way < 4; ++way) {
    const bool held = pressed(Ways[way]);
    const bool was_held = (pad.held_ways >> way & 1) != 0;
    if (held && !was_held) pad.dpad = static_cast<std::int8_t>(way);
    if (!held && was_held && pad.dpad == way) pad.dpad = -1;
    pad.held_ways =
        static_cast<std::uint8_t>(held ? pad.held_ways | 1 << way : pad.held_ways & ~(1 << way));
  }
  if (pad.dpad != pad.typed) {
    pad.typed = pad.dpad;
    if (pad.dpad >= 0) type(host, static_cast<PlayerMove>(pad.dpad));
  }
  const bool end = pressed(RETRO_DEVICE_ID_JOYPAD_SELECT) || pressed(RETRO_DEVICE_ID_JOYPAD_START);
  if (end && !pad.end_held) type(host, PlayerMove::End);
  pad.end_held = end;
}

int key_available() {
  const LibretroHost& host = libretro_host();
  return (host.watching ? scripted_key_waiting(host.scripted) : code_waiting(host.keys)) ? 1 : 0;
}

// Keys come only between frames, so a wait for one inside a frame would be
// for ever; the game reads only once one is there.
int read_key() {
  LibretroHost& host = libretro_host();
  return host.watching ? read_scripted_key(host.scripted) : take_code(host.keys);
}
