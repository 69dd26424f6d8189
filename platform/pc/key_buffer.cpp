/*
 * A ring of keystrokes, filled behind the waiting ones and emptied from first, with the scan code
 * of an extended key held outside it between two reads.
 */
#include "platform/pc/key_buffer.h"

bool put_keystroke(KeyBuffer& buffer, DosKeystroke key) {
  if (buffer.count == KeyBufferSize) return false;
  // With first at 13 and count at 4, the slot is 17 % 15 = 2.
  buffer.keys[(buffer.first + buffer.count) % KeyBufferSize] = key;
  ++buffer.count;
  return true;
}

bool code_waiting(const KeyBuffer& buffer) { return buffer.scan_pending || buffer.count > 0; }

std::uint8_t take_code(KeyBuffer& buffer) {
  if (!code_waiting(buffer)) return 0;
  if (buffer.scan_pending) {
    buffer.scan_pending = false;
    return buffer.pending_scan;
  }
  const DosKeystroke key = buffer.keys[buffer.first];
  buffer.first = (buffer.first + 1) % KeyBufferSize;
  --buffer.count;
  if (key.code == 0) {
    buffer.scan_pending = true;
    buffer.pending_scan = key.scan;
  }
  return key.code;
}
