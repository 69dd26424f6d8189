/*
 * Turns a browser key event into a HostKeyPress, and a HostKey back into its code. Both directions
 * search one table, so an entry added there serves both. Letters, digits, keypad digits and
 * function keys are worked out from the form of the code instead, and of these only the function
 * keys have a way back.
 */
#include "platform/hosts/web/web_keys.h"

#include "platform/player/text/decimal.h"

namespace {

struct NamedKey {
  std::string_view code;
  HostKey key;
};

constexpr NamedKey NamedKeys[] = {
    {"Escape", HostKey::Escape},
    {"Enter", HostKey::Enter},
    {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},
    {"ArrowUp", HostKey::Up},
    {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown},
    {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},
    {"NumpadDecimal", HostKey::KeypadPeriod},
    {"NumpadEnter", HostKey::KeypadEnter},
    {"Pause", HostKey::Pause},
};

// F1 to F12 by their number; anything else after the F is no function key.
HostKey function_key(std::string_view number) {
  std::uint64_t n = 0;
  // The range is checked before the cast, so a huge number cannot narrow into a valid key.
  if (!parse_decimal(number, n) || n < 1 || n > 12) return HostKey::Other;
  // F1 to F12 must stay consecutive in HostKey: "F5" gives F1 + 4.
  return static_cast<HostKey>(static_cast<int>(HostKey::F1) + static_cast<int>(n) - 1);
}

}  // namespace

HostKeyPress web_key_press(std::string_view code, bool shift, bool ctrl, bool alt, bool num_lock) {
  HostKeyPress press{HostKey::Other, 0, shift, ctrl, alt, num_lock};
  for (const NamedKey& named : NamedKeys) {
    if (code == named.code) press.key = named.key;
  }
  // "KeyA" gives 'a' even with Shift held; Shift travels only in its own field.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    press.key = HostKey::Letter;
    press.character = static_cast<char>(code[3] - 'A' + 'a');
  } else if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    press.key = HostKey::Digit;
    press.character = code[5];
  } else if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' &&
             code[6] <= '9') {
    // Keypad0 to Keypad9 must be consecutive too; the character stays 0.
    press.key = static_cast<HostKey>(static_cast<int>(HostKey::Keypad0) + (code[6] - '0'));
  } else if (code.size() >= 2 && code[0] == 'F') {
    press.key = function_key(code.substr(1));
  }
  return press;
}

std::string web_key_code(HostKey key) {
  for (const NamedKey& named : NamedKeys) {
    if (named.key == key) return std::string(named.code);
  }
  if (key >= HostKey::F1 && key <= HostKey::F12)
    return std::string("F").append(
        decimal_text(static_cast<int>(key) - static_cast<int>(HostKey::F1) + 1));
  return "";
}
