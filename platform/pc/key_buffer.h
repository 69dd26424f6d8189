// The BIOS type-ahead buffer with DOS character input on top: 15 keystrokes
// wait; a key typed into a full buffer is lost, with no overflow.
#pragma once

#include <cstdint>

#include "platform/pc/dos_keys.h"

inline constexpr int KeyBufferSize = 15;

struct KeyBuffer {
  DosKeystroke keys[KeyBufferSize];
  int first = 0;
  int count = 0;
  // After the 0 of an extended key, DOS keeps its scan code for the next
  // read; the BIOS slot is free by then.
  bool scan_pending = false;
  std::uint8_t pending_scan = 0;
};

// False when the buffer was full and the keystroke was dropped.
bool put_keystroke(KeyBuffer& buffer, DosKeystroke key);

bool code_waiting(const KeyBuffer& buffer);

// The next code, 0-255, an extended key giving 0 and then its scan code.
// 0 when nothing waits.
std::uint8_t take_code(KeyBuffer& buffer);
