/*
 * Merges the player's keystrokes and a script's codes into one order of arrival. The codes wait in
 * two separate queues, while arrivals holds a flag for each entry, true for the script's, which
 * tells take_key where to read next. A flag is pushed only once its key is in, or the two would
 * drift apart.
 */
#include "platform/machine/pc_keyboard.h"

namespace {

void type_due_script_keys(PcKeyboard& keyboard) {
  const std::uint32_t first = keyboard.script.typed;
  type_due_keys(keyboard.script, keyboard.player.log.retraces);
  for (std::uint32_t i = first; i < keyboard.script.typed; ++i) {
    keyboard.arrivals.push_back(true);
    log_code(keyboard.player.log, keyboard.script.keys[i].code);
  }
}

bool reaches_the_game(const PcKeyboard& keyboard, DosKeystroke keystroke) {
  switch (keyboard.reads) {
    case KeysRead::All: return true;
    case KeysRead::ScriptAlone: return false;
    case KeysRead::ScriptAndPlayersEnd: return keystroke.code == EscKey;
  }
  return false;
}

}  // namespace

void attach_key_script(PcKeyboard& keyboard, const ScriptedKey* keys, std::size_t count,
                       KeysRead reads) {
  keyboard.script = {keys, static_cast<std::uint32_t>(count)};
  keyboard.reads = reads;
  type_due_script_keys(keyboard);
}

bool type_player_keystroke(PcKeyboard& keyboard, DosKeystroke keystroke) {
  // A key held back by the mode never touches the buffer.
  if (!reaches_the_game(keyboard, keystroke) || !type_keystroke(keyboard.player, keystroke))
    return false;
  keyboard.arrivals.push_back(false);
  return true;
}

void pass_keyboard_retrace(PcKeyboard& keyboard) {
  // The log moves on first, so keys typed at this retrace are logged at the new frame.
  log_retrace(keyboard.player.log);
  type_due_script_keys(keyboard);
}

std::size_t keys_waiting(const PcKeyboard& keyboard) {
  // An extended key has one flag for two codes; once its 0 is taken, the pending scan code still
  // counts.
  return keyboard.arrivals.size() + (keyboard.player.buffer.scan_pending ? 1 : 0);
}

void note_key_look(PcKeyboard& keyboard) { log_key_read(keyboard.player.log); }

std::uint8_t take_key(PcKeyboard& keyboard) {
  // A typed extended key's scan code comes right after its 0, as from DOS.
  if (keyboard.player.buffer.scan_pending) return take_code(keyboard.player.buffer);
  if (keyboard.arrivals.empty()) return 0;
  const bool scripted = keyboard.arrivals.front();
  keyboard.arrivals.pop_front();
  return scripted ? read_scripted_key(keyboard.script) : take_code(keyboard.player.buffer);
}
