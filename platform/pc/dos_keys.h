// Keys as DOS character input returns them: a text character as its byte, an
// extended key (arrows, function keys, Alt combinations) as 0 and then the
// PC scan code.
#pragma once

#include <cstdint>
#include <optional>

struct DosKeystroke {
  std::uint8_t code;  // 0 for an extended key
  std::uint8_t scan;  // the scan code that follows a 0; unused otherwise
};

// The keys that matter to DOS, named independently of any window system.
enum class HostKey : std::uint8_t {
  Other,
  Escape,
  Enter,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadEnter,
  Letter,  // character holds 'a'-'z'
  Digit,   // character holds '0'-'9'
  Pause,
};

struct HostKeyPress {
  HostKey key;
  char character;  // for Letter and Digit
  bool shift, ctrl, alt, num_lock;
};

// The keystroke for a key press that types no text: Esc, Enter, Ctrl+letter,
// the extended keys. Plain text keys, keypad digits with NumLock on among
// them, come through keystroke_for_text instead, so each counts once.
std::optional<DosKeystroke> keystroke_for_key(const HostKeyPress& press);

// The keystroke for a character of typed text. Text typed with Ctrl or Alt
// held is the key press's business, and characters outside ASCII have no
// byte of their own here.
std::optional<DosKeystroke> keystroke_for_text(char32_t character, bool ctrl, bool alt);
