// The keys a player types, as every host takes them: into the BIOS type-ahead
// buffer the game reads, each keystroke the buffer takes logged, so that the
// game can be kept and played again.
#pragma once

#include "platform/pc/key_buffer.h"
#include "platform/player/key_log.h"

struct PlayerKeyboard {
  KeyBuffer buffer;
  KeyLog log;
};

// False when the buffer was full and the keystroke was lost, as a key typed
// into a full BIOS buffer is; a lost one is not logged.
inline bool type_keystroke(PlayerKeyboard& keys, DosKeystroke key) {
  if (!put_keystroke(keys.buffer, key)) return false;
  log_keystroke(keys.log, key);
  return true;
}
