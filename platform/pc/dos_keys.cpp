/*
 * Turns a host key press or a typed character into the code DOS input would return, or nothing.
 * Presses are sorted by key, with function keys and navigation keys handled by helpers of their
 * own. A press that will also arrive as text yields nothing here, so the two public functions
 * together count it once. No state is kept between calls.
 */
#include "platform/pc/dos_keys.h"

#include <cstring>

namespace {

DosKeystroke character(std::uint8_t code) { return {code, 0}; }
DosKeystroke extended(std::uint8_t scan) { return {0, scan}; }

int index_of(HostKey key, HostKey first) { return static_cast<int>(key) - static_cast<int>(first); }

// Relies on the order of HostKey: F1 to F12 and Keypad0 to KeypadPeriod must stay contiguous, and
// KeypadEnter outside the keypad range.
bool between(HostKey key, HostKey first, HostKey last) { return key >= first && key <= last; }

// Scan codes of the letter keys, by their place on a PC keyboard.
std::optional<std::uint8_t> letter_scan(char letter) {
  static constexpr const char* Rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t RowStart[] = {16, 30, 44};
  for (int row = 0; row < 3; ++row) {
    // strchr also finds the terminating zero, so a '\0' letter would pass for a match without the
    // second test. For 's' the match is at offset 1 of the second row, giving 30 + 1 = 31.
    if (const char* at = std::strchr(Rows[row], letter); at && letter != '\0') {
      return static_cast<std::uint8_t>(RowStart[row] + (at - Rows[row]));
    }
  }
  return std::nullopt;
}

std::optional<DosKeystroke> function_key(const HostKeyPress& press) {
  const int n = index_of(press.key, HostKey::F1);  // 0 for F1
  if (n >= 10) {
    // F11 and F12 came with the enhanced keyboard and have codes of their own.
    const int base = press.alt ? 139 : press.ctrl ? 137 : press.shift ? 135 : 133;
    return extended(static_cast<std::uint8_t>(base + n - 10));
  }
  // Alt wins over Ctrl, and Ctrl over Shift, when several are held. Shift+F3 has n = 2 and gives
  // 84 + 2 = 86.
  const int base = press.alt ? 104 : press.ctrl ? 94 : press.shift ? 84 : 59;
  return extended(static_cast<std::uint8_t>(base + n));
}

// The grey editing keys and the keypad with NumLock off.
std::optional<DosKeystroke> navigation_key(HostKey key, bool ctrl) {
  // Ctrl changes only the keys with two codes below; the others give the same code with or without
  // it.
  switch (key) {
    case HostKey::Up:
    case HostKey::Keypad8: return extended(72);
    case HostKey::Down:
    case HostKey::Keypad2: return extended(80);
    case HostKey::Left:
    case HostKey::Keypad4: return extended(ctrl ? 115 : 75);
    case HostKey::Right:
    case HostKey::Keypad6: return extended(ctrl ? 116 : 77);
    case HostKey::Home:
    case HostKey::Keypad7: return extended(ctrl ? 119 : 71);
    case HostKey::End:
    case HostKey::Keypad1: return extended(ctrl ? 117 : 79);
    case HostKey::PageUp:
    case HostKey::Keypad9: return extended(ctrl ? 132 : 73);
    case HostKey::PageDown:
    case HostKey::Keypad3: return extended(ctrl ? 118 : 81);
    case HostKey::Insert:
    case HostKey::Keypad0: return extended(82);
    case HostKey::Delete:
    case HostKey::KeypadPeriod: return extended(83);
    default: return std::nullopt;  // keypad 5 without NumLock types nothing
  }
}

}  // namespace

std::optional<DosKeystroke> keystroke_for_key(const HostKeyPress& press) {
  switch (press.key) {
    case HostKey::Escape: return character(27);
    case HostKey::Enter:
    case HostKey::KeypadEnter: return character(press.ctrl ? 10 : 13);
    case HostKey::Backspace: return character(press.ctrl ? 127 : 8);
    case HostKey::Tab: return press.shift ? extended(15) : character(9);
    case HostKey::Letter:
      // Tested before Ctrl, so a letter with both held gives its Alt scan code.
      if (press.alt) {
        const auto scan = letter_scan(press.character);
        return scan ? std::optional(extended(*scan)) : std::nullopt;
      }
      // Ctrl+A to Ctrl+Z become 1 to 26, which needs the letter in lower case: 'c' gives 3.
      if (press.ctrl) return character(static_cast<std::uint8_t>(press.character - 'a' + 1));
      return std::nullopt;  // typed as text
    case HostKey::Digit:
      if (press.alt) {
        // Alt+1 to Alt+9 are 120-128, Alt+0 is 129.
        const int digit = press.character - '0';
        return extended(static_cast<std::uint8_t>(digit == 0 ? 129 : 119 + digit));
      }
      return std::nullopt;
    default: break;
  }
  if (between(press.key, HostKey::F1, HostKey::F12)) return function_key(press);
  // Must come before navigation_key, which knows nothing of NumLock and would return an arrow or
  // editing key besides the typed digit.
  if (between(press.key, HostKey::Keypad0, HostKey::KeypadPeriod) && press.num_lock) {
    return std::nullopt;  // typed as text: the digit, or the point
  }
  return navigation_key(press.key, press.ctrl);
}

std::optional<DosKeystroke> keystroke_for_text(char32_t text, bool ctrl, bool alt) {
  // Control characters are refused because keys such as Enter and Tab already gave theirs as key
  // presses.
  if (ctrl || alt || text < 0x20 || text > 0x7E) return std::nullopt;
  return character(static_cast<std::uint8_t>(text));
}
