/*
 * Stamps each key code with a frame: the one under way, or the next once the game has read its
 * keys since the last retrace.
 */
#include "platform/player/key_log.h"

#include "game/frame_counter.h"

void log_code(KeyLog& log, std::uint8_t code) {
  const std::int32_t frame = frame_under_way(log.retraces);
  log.keys.push_back({log.read ? next_frame(frame) : frame, code});
}

void log_keystroke(KeyLog& log, DosKeystroke key) {
  log_code(log, key.code);
  if (key.code == 0) log_code(log, key.scan);
}

void log_key_read(KeyLog& log) { log.read = true; }

void log_retrace(KeyLog& log) {
  count_retrace(log.retraces);
  log.read = false;
}
