// The player's keys and RetroPad as the keypad the game steers by: each comes
// down to a move of the steering map, typed into the PC's keyboard. The
// digits 8, 4, 6, 2 on the main row and the keypad steer, Esc ends the game,
// and the arrows steer where the player asks for them. The RetroPad follows
// the gamepad's rule: its D-pad and left stick steer, Select ends the game.
// While a kept game is watched, its keys are the game's only ones.
#include <optional>

#include "platform/hosts/libretro/libretro_host.h"
#include "platform/machine/pc_host.h"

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

std::int16_t input(unsigned device, unsigned index, unsigned id) {
  return frontend().input_state ? frontend().input_state(0, device, index, id) : 0;
}

PadReading read_retropad() {
  static constexpr unsigned Ways[] = {RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_LEFT,
                                      RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_DOWN};
  PadReading pad;
  for (int way = 0; way < 4; ++way) pad.ways[way] = input(RETRO_DEVICE_JOYPAD, 0, Ways[way]) != 0;
  pad.end = input(RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_SELECT) != 0;
  pad.stick_x =
      input(RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X);
  pad.stick_y =
      input(RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y);
  return pad;
}

}  // namespace

void RETRO_CALLCONV keyboard_event(bool down, unsigned keycode, std::uint32_t, std::uint16_t) {
  LibretroHost& host = libretro_host();
  if (!down || !host.playing) return;
  // Dropped when the buffer is full, as by the BIOS.
  if (const auto move = key_move(keycode, host.options.arrows_steer))
    type_player_move(the_pc().keyboard, *move);
}

void poll_pad(LibretroHost& host) {
  if (frontend().input_poll) frontend().input_poll();
  const PadMoves moves = steer_pad(host.pad, read_retropad());
  if (moves.direction) type_player_move(the_pc().keyboard, *moves.direction);
  if (moves.end) type_player_move(the_pc().keyboard, PlayerMove::End);
}

// Keys come only between frames, through the frontend's callbacks and the
// poll at the start of each; a wait for one inside a frame would be for ever,
// so the game reads only once one is there.
void host_take_input(Pc&) {}
bool host_wait_for_input(Pc&) { return false; }
