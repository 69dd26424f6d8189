// The page's key events, by KeyboardEvent.code, all the way to DOS codes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard/dos_keys.h"
#include "platform/web/web_keys.h"
#include "tests/dos_codes.h"

namespace {

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, num_lock = false;
};
constexpr Modifiers None{}, Shift{true}, Ctrl{false, true}, Alt{false, false, true},
    NumLock{false, false, false, true};

struct WebCase {
  const char* code;
  Modifiers mods;
  std::vector<int> codes;  // what DOS reads, one call after another; none for text keys
  HostAction action;
};

TEST(WebKeys, KeyCodesBecomeTheCodesDosWouldReturn) {
  const WebCase cases[] = {
      {"Escape", None, {27}, HostAction::None},
      {"Enter", None, {13}, HostAction::None},
      {"NumpadEnter", NumLock, {13}, HostAction::None},
      {"Backspace", None, {8}, HostAction::None},
      {"Tab", None, {9}, HostAction::None},
      {"ArrowUp", None, {0, 72}, HostAction::None},
      {"ArrowLeft", NumLock, {0, 75}, HostAction::None},
      {"ArrowRight", None, {0, 77}, HostAction::None},
      {"ArrowDown", None, {0, 80}, HostAction::None},
      {"Home", None, {0, 71}, HostAction::None},
      {"End", None, {0, 79}, HostAction::None},
      {"PageUp", None, {0, 73}, HostAction::None},
      {"PageDown", None, {0, 81}, HostAction::None},
      {"Insert", None, {0, 82}, HostAction::None},
      {"Delete", None, {0, 83}, HostAction::None},
      {"F1", None, {0, 59}, HostAction::None},
      {"F10", None, {0, 68}, HostAction::None},
      {"F12", None, {0, 134}, HostAction::None},
      {"KeyA", Ctrl, {1}, HostAction::None},
      {"KeyZ", Ctrl, {26}, HostAction::None},
      {"KeyX", Alt, {0, 45}, HostAction::None},
      {"Digit3", Alt, {0, 122}, HostAction::None},
      {"Numpad8", None, {0, 72}, HostAction::None},
      {"Numpad2", None, {0, 80}, HostAction::None},
      {"Numpad0", None, {0, 82}, HostAction::None},
      {"NumpadDecimal", None, {0, 83}, HostAction::None},
      // Typed as text, which the page takes from KeyboardEvent.key: counted once.
      {"Numpad8", NumLock, {}, HostAction::None},
      {"Digit4", None, {}, HostAction::None},
      {"KeyQ", Shift, {}, HostAction::None},
      // Keys DOS has no code for, and codes that name no key of ours.
      {"ShiftLeft", None, {}, HostAction::None},
      {"F13", None, {}, HostAction::None},
      {"F0", None, {}, HostAction::None},
      {"Fn", None, {}, HostAction::None},
      {"Key", None, {}, HostAction::None},
      {"Digit", None, {}, HostAction::None},
      {"NumpadAdd", None, {}, HostAction::None},
      {"", None, {}, HostAction::None},
      // The page's own keys.
      {"F11", None, {}, HostAction::ToggleFullscreen},
      {"Enter", Alt, {}, HostAction::ToggleFullscreen},
      {"KeyC", Ctrl, {}, HostAction::Break},
      {"Pause", Ctrl, {}, HostAction::Break},
  };
  for (const WebCase& c : cases) {
    const HostKeyPress press =
        web_key_press(c.code, c.mods.shift, c.mods.ctrl, c.mods.alt, c.mods.num_lock);
    const HostAction action = host_action_for(press);
    EXPECT_EQ(action, c.action) << c.code;
    if (action != HostAction::None) continue;
    EXPECT_EQ(dos_codes(keystroke_for_key(press)), c.codes) << c.code;
  }
}

TEST(WebKeys, LettersAndDigitsCarryTheirCharacter) {
  const std::pair<const char*, char> keys[] = {
      {"KeyA", 'a'}, {"KeyM", 'm'}, {"KeyZ", 'z'}, {"Digit0", '0'}, {"Digit9", '9'}};
  for (const auto& [code, character] : keys) {
    const HostKeyPress press = web_key_press(code, false, false, false, false);
    EXPECT_TRUE(press.key == HostKey::Letter || press.key == HostKey::Digit) << code;
    EXPECT_EQ(press.character, character) << code;
  }
}

}  // namespace
