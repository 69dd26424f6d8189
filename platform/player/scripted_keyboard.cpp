#include "platform/player/scripted_keyboard.h"

std::uint32_t type_due_keys(ScriptedKeyboard& keyboard, const RetraceCount& retraces) {
  const std::uint32_t before = keyboard.typed;
  // A key's frame is never negative, so it has come once that many retraces have.
  while (keyboard.typed < keyboard.count &&
         static_cast<std::uint64_t>(keyboard.keys[keyboard.typed].frame) <= retraces.passed) {
    ++keyboard.typed;
  }
  return keyboard.typed - before;
}

bool scripted_key_waiting(const ScriptedKeyboard& keyboard) {
  return keyboard.read < keyboard.typed;
}

std::uint8_t read_scripted_key(ScriptedKeyboard& keyboard) {
  if (!scripted_key_waiting(keyboard)) return 0;
  return keyboard.keys[keyboard.read++].code;
}
