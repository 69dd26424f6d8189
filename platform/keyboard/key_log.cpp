#include "platform/keyboard/key_log.h"

namespace {

// The iteration after this one, wrapping past 2^31 - 1 as the game's frame
// counter does (unsigned arithmetic wraps; since C++20 so does the way back).
std::int32_t following(std::int32_t frame) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) + 1u);
}

}  // namespace

void log_code(KeyLog& log, std::uint8_t code) {
  log.keys.push_back({log.read ? following(log.frame) : log.frame, code});
}

void log_keystroke(KeyLog& log, DosKeystroke key) {
  log_code(log, key.code);
  if (key.code == 0) log_code(log, key.scan);
}

void log_key_read(KeyLog& log) { log.read = true; }

void log_retrace(KeyLog& log) {
  log.frame = following(log.frame);
  log.read = false;
}
