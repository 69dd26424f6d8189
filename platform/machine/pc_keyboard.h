// The PC's keyboard as the game reads it: the player's keystrokes, through
// the 15-key BIOS type-ahead buffer, and a key script's keys, typed at their
// frames, read in the order they came. Every key the game could read is
// logged, so that the game can be kept and played again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/player/player_keyboard.h"
#include "platform/player/scripted_keyboard.h"
#include "platform/player/steering.h"

// Whose keys a game reads.
enum class KeysRead : std::uint8_t {
  All,                  // the player's and the script's, as they come
  ScriptAlone,          // a kept game being watched: the player's keys wait unread
  ScriptAndPlayersEnd,  // the same, but the player's Esc still ends it
};

struct PcKeyboard {
  PlayerKeyboard player;
  ScriptedKeyboard script;
  KeysRead reads = KeysRead::All;
  // What waits to be read, in the order it came: true for a scripted key,
  // false for a keystroke in the buffer.
  std::deque<bool> arrivals;
};

// A key script for the game about to start; keys, in frame order, outlive
// the game. The keys of frame 0 are typed at once.
void attach_key_script(PcKeyboard& keyboard, const ScriptedKey* keys, std::size_t count,
                       KeysRead reads);

// The player's keystroke; false when it was lost (a full buffer, or a
// watched game's keyboard).
bool type_player_keystroke(PcKeyboard& keyboard, DosKeystroke keystroke);
inline bool type_player_move(PcKeyboard& keyboard, PlayerMove move) {
  return type_player_keystroke(keyboard, keystroke_for_move(move));
}

// The iteration's retrace has begun: the script's keys due by the next are typed.
void pass_keyboard_retrace(PcKeyboard& keyboard);

// Codes waiting to be read; the scan code after an extended key's 0 counts.
std::size_t keys_waiting(const PcKeyboard& keyboard);

// The game looks for a key (key_available): a key typed from now on is the
// next iteration's.
void note_key_look(PcKeyboard& keyboard);

// The next code, 0 when none waits.
std::uint8_t take_key(PcKeyboard& keyboard);
