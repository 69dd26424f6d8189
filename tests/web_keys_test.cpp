// The page's key events, by KeyboardEvent.code, all the way to DOS codes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/web/web_keys.h"
#include "platform/pc/dos_keys.h"
#include "tests/dos_codes.h"

namespace {

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, num_lock = false;
};

HostKeyPress press(const char* code, Modifiers mods) {
  return web_key_press(code, mods.shift, mods.ctrl, mods.alt, mods.num_lock);
}

struct KeyCase {
  const char* code;
  Modifiers mods;
  std::vector<int> codes;  // what DOS reads, one call after another; none for text keys
};

TEST(WebKeys, KeyCodesBecomeTheCodesDosWouldReturn) {
  const KeyCase cases[] = {
      // Keys of one code, and Ctrl or Alt with a letter or a digit.
      {"Escape", {}, {27}},
      {"Enter", {}, {13}},
      {"NumpadEnter", {.num_lock = true}, {13}},
      {"Backspace", {}, {8}},
      {"Tab", {}, {9}},
      {"KeyA", {.ctrl = true}, {1}},
      {"KeyZ", {.ctrl = true}, {26}},
      {"KeyX", {.alt = true}, {0, 45}},
      {"Digit3", {.alt = true}, {0, 122}},
      // Extended keys: 0, then the scan code.
      {"ArrowUp", {}, {0, 72}},
      {"ArrowLeft", {.num_lock = true}, {0, 75}},
      {"ArrowRight", {}, {0, 77}},
      {"ArrowDown", {}, {0, 80}},
      {"Home", {}, {0, 71}},
      {"End", {}, {0, 79}},
      {"PageUp", {}, {0, 73}},
      {"PageDown", {}, {0, 81}},
      {"Insert", {}, {0, 82}},
      {"Delete", {}, {0, 83}},
      {"F1", {}, {0, 59}},
      {"F10", {}, {0, 68}},
      {"F12", {}, {0, 134}},
      // The keypad with NumLock off is the cursor keys.
      {"Numpad8", {}, {0, 72}},
      {"Numpad2", {}, {0, 80}},
      {"Numpad0", {}, {0, 82}},
      {"NumpadDecimal", {}, {0, 83}},
      // Typed as text, which the page takes from KeyboardEvent.key: counted once.
      {"Numpad8", {.num_lock = true}, {}},
      {"Digit4", {}, {}},
      {"KeyQ", {.shift = true}, {}},
      // Keys DOS has no code for, and codes that name no key of ours.
      {"ShiftLeft", {.shift = true}, {}},
      {"F13", {}, {}},
      {"F0", {}, {}},
      {"Fn", {}, {}},
      {"Key", {}, {}},
      {"Digit", {}, {}},
      {"NumpadAdd", {}, {}},
      {"", {}, {}},
  };
  for (const KeyCase& c : cases) {
    const HostKeyPress key = press(c.code, c.mods);
    EXPECT_EQ(host_action_for(key), HostAction::None) << c.code;
    EXPECT_EQ(dos_codes(keystroke_for_key(key)), c.codes) << c.code;
  }
}

TEST(WebKeys, ThePagesOwnKeysNeverReachTheGame) {
  EXPECT_EQ(host_action_for(press("F11", {})), HostAction::ToggleFullscreen);
  EXPECT_EQ(host_action_for(press("Enter", {.alt = true})), HostAction::ToggleFullscreen);
  EXPECT_EQ(host_action_for(press("KeyC", {.ctrl = true})), HostAction::Break);
  EXPECT_EQ(host_action_for(press("Pause", {.ctrl = true})), HostAction::Break);
}

TEST(WebKeys, LettersAndDigitsCarryTheirCharacter) {
  const std::pair<const char*, char> keys[] = {
      {"KeyA", 'a'}, {"KeyM", 'm'}, {"KeyZ", 'z'}, {"Digit0", '0'}, {"Digit9", '9'}};
  for (const auto& [code, character] : keys) {
    const HostKeyPress key = press(code, {});
    EXPECT_TRUE(key.key == HostKey::Letter || key.key == HostKey::Digit) << code;
    EXPECT_EQ(key.character, character) << code;
  }
}

}  // namespace
