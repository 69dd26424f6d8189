// The page's key events, by KeyboardEvent.code, all the way to DOS codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/web/web_keys.h"
#include "platform/pc/dos_keys.h"
#include "tests/dos_codes.h"
#include "tests/host_keys.h"

namespace {

// KeyboardEvent.code of the key a case presses.
std::string event_code(const HostKeyCase& c) {
  switch (c.key) {
    case HostKey::Escape: return "Escape";
    case HostKey::Enter: return "Enter";
    case HostKey::KeypadEnter: return "NumpadEnter";
    case HostKey::Backspace: return "Backspace";
    case HostKey::Tab: return "Tab";
    case HostKey::Up: return "ArrowUp";
    case HostKey::Down: return "ArrowDown";
    case HostKey::Left: return "ArrowLeft";
    case HostKey::Right: return "ArrowRight";
    case HostKey::Home: return "Home";
    case HostKey::End: return "End";
    case HostKey::PageUp: return "PageUp";
    case HostKey::PageDown: return "PageDown";
    case HostKey::Insert: return "Insert";
    case HostKey::Delete: return "Delete";
    case HostKey::KeypadPeriod: return "NumpadDecimal";
    case HostKey::Pause: return "Pause";
    // The cases hold letters in lower case while the codes use capitals, so 'm' becomes 'm' - 'a'
    // + 'A' = 'M' and the code "KeyM".
    case HostKey::Letter: return "Key" + std::string(1, static_cast<char>(c.character - 'a' + 'A'));
    case HostKey::Digit: return "Digit" + std::string(1, c.character);
    // Function keys and keypad digits are worked out from their ranges below; a key in neither
    // falls through to the failure at the end.
    default: break;
  }
  // Appended rather than prefixed: GCC 12 warns falsely on a prefixed std::string.
  if (c.key >= HostKey::F1 && c.key <= HostKey::F12)
    return std::string("F").append(
        std::to_string(static_cast<int>(c.key) - static_cast<int>(HostKey::F1) + 1));
  // Needs Keypad0 to Keypad9 to be consecutive and in order in HostKey: Keypad7 is 7 past Keypad0,
  // which gives "Numpad7".
  if (c.key >= HostKey::Keypad0 && c.key <= HostKey::Keypad9)
    return std::string("Numpad").append(
        std::to_string(static_cast<int>(c.key) - static_cast<int>(HostKey::Keypad0)));
  // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with the empty
  // code returned here.
  ADD_FAILURE() << "no KeyboardEvent.code for " << c.name;
  return "";
}

HostKeyPress press(const std::string& code, Modifiers mods) {
  return web_key_press(code, mods.shift, mods.ctrl, mods.alt, mods.num_lock);
}

TEST(WebKeys, EveryKeyGivesTheCodesDosWould) {
  for (const HostKeyCase& c : HostKeyCases) expect_host_key(c, press(event_code(c), c.mods));
}

// Most of these are near misses: F0 and F13 lie just outside F1 to F12, and "Key" and "Digit" are
// prefixes without the character that should follow. Each must give neither a host action nor a
// keystroke.
TEST(WebKeys, CodesThatNameNoKeyOfOursTypeNothing) {
  for (const char* code : {"ShiftLeft", "F13", "F0", "Fn", "Key", "Digit", "NumpadAdd", ""}) {
    const HostKeyPress key = press(code, {});
    EXPECT_EQ(host_action_for(key), HostAction::None) << code;
    EXPECT_EQ(dos_codes(keystroke_for_key(key)), std::vector<int>{}) << code;
  }
}

TEST(WebKeys, LettersAndDigitsCarryTheirCharacter) {
  // Both ends of each range, where an off-by-one would show, and one letter from the middle. With
  // no modifiers passed, letters must arrive in lower case.
  const std::pair<const char*, char> keys[] = {
      {"KeyA", 'a'}, {"KeyM", 'm'}, {"KeyZ", 'z'}, {"Digit0", '0'}, {"Digit9", '9'}};
  for (const auto& [code, character] : keys) {
    const HostKeyPress key = press(code, {});
    EXPECT_TRUE(key.key == HostKey::Letter || key.key == HostKey::Digit) << code;
    EXPECT_EQ(key.character, character) << code;
  }
}

// The page's names for its window's keys: each key that types no character
// named as its events name it, and each name read back as that key.
TEST(WebKeys, KeysWithoutACharacterAreNamedByTheirCode) {
  for (const HostKeyCase& c : HostKeyCases) {
    // The keypad's period is not counted here, so it must still be named "NumpadDecimal".
    const bool types_character = c.key == HostKey::Letter || c.key == HostKey::Digit ||
                                 (c.key >= HostKey::Keypad0 && c.key <= HostKey::Keypad9);
    EXPECT_EQ(web_key_code(c.key), types_character ? "" : event_code(c)) << c.name;
  }
  // Goes over numbers rather than the cases, so a name given to a value that no case lists must
  // also read back as that same value.
  for (int value = 0; value <= 0xFF; ++value) {
    const auto key = static_cast<HostKey>(value);
    const std::string code = web_key_code(key);
    if (!code.empty()) {
      EXPECT_EQ(press(code, {}).key, key) << code;
    }
  }
}

}  // namespace
