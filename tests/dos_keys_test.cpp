#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/pc/dos_keys.h"
#include "platform/pc/key_buffer.h"
#include "tests/dos_codes.h"

namespace {

struct Mods {
  bool shift = false, ctrl = false, alt = false, num_lock = false;
};

HostKeyPress press(HostKey key, Mods mods = {}, char character = 0) {
  return {key, character, mods.shift, mods.ctrl, mods.alt, mods.num_lock};
}

using Codes = std::vector<int>;
constexpr Mods Shift{true, false, false, false};
constexpr Mods Ctrl{false, true, false, false};
constexpr Mods Alt{false, false, true, false};
constexpr Mods NumLock{false, false, false, true};

struct KeyCase {
  const char* name;
  HostKeyPress key;
  Codes expected;
};

TEST(DosKeys, KeysThatTypeNoTextGiveTheirDosCodes) {
  const KeyCase cases[] = {
      {"Esc", press(HostKey::Escape), {27}},
      {"Enter", press(HostKey::Enter), {13}},
      {"keypad Enter", press(HostKey::KeypadEnter), {13}},
      {"Backspace", press(HostKey::Backspace), {8}},
      {"Tab", press(HostKey::Tab), {9}},
      {"Shift+Tab", press(HostKey::Tab, Shift), {0, 15}},
      {"Ctrl+A", press(HostKey::Letter, Ctrl, 'a'), {1}},
      {"Ctrl+Z", press(HostKey::Letter, Ctrl, 'z'), {26}},
      {"up", press(HostKey::Up), {0, 72}},
      {"left", press(HostKey::Left), {0, 75}},
      {"right", press(HostKey::Right), {0, 77}},
      {"down", press(HostKey::Down), {0, 80}},
      {"Home", press(HostKey::Home), {0, 71}},
      {"End", press(HostKey::End), {0, 79}},
      {"PgUp", press(HostKey::PageUp), {0, 73}},
      {"PgDn", press(HostKey::PageDown), {0, 81}},
      {"Ins", press(HostKey::Insert), {0, 82}},
      {"Del", press(HostKey::Delete), {0, 83}},
      {"F1", press(HostKey::F1), {0, 59}},
      {"F10", press(HostKey::F10), {0, 68}},
      {"F12", press(HostKey::F12), {0, 134}},
      {"Shift+F1", press(HostKey::F1, Shift), {0, 84}},
      {"Ctrl+F2", press(HostKey::F2, Ctrl), {0, 95}},
      {"Alt+F10", press(HostKey::F10, Alt), {0, 113}},
      {"Alt+Q", press(HostKey::Letter, Alt, 'q'), {0, 16}},
      {"Alt+A", press(HostKey::Letter, Alt, 'a'), {0, 30}},
      {"Alt+M", press(HostKey::Letter, Alt, 'm'), {0, 50}},
      {"Alt+1", press(HostKey::Digit, Alt, '1'), {0, 120}},
      {"Alt+0", press(HostKey::Digit, Alt, '0'), {0, 129}},
      {"keypad 8, NumLock off", press(HostKey::Keypad8), {0, 72}},
      {"keypad 4, NumLock off", press(HostKey::Keypad4), {0, 75}},
      {"keypad 6, NumLock off", press(HostKey::Keypad6), {0, 77}},
      {"keypad 2, NumLock off", press(HostKey::Keypad2), {0, 80}},
      {"keypad 0, NumLock off", press(HostKey::Keypad0), {0, 82}},
      {"keypad point, NumLock off", press(HostKey::KeypadPeriod), {0, 83}},
      {"keypad 5, NumLock off", press(HostKey::Keypad5), {}},
      // These type text, which arrives once, as text.
      {"keypad 8, NumLock on", press(HostKey::Keypad8, NumLock), {}},
      {"letter a", press(HostKey::Letter, {}, 'a'), {}},
      {"digit 8", press(HostKey::Digit, {}, '8'), {}},
      {"other", press(HostKey::Other), {}},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(dos_codes(keystroke_for_key(c.key)), c.expected) << c.name;
}

TEST(DosKeys, TypedTextIsItsAsciiByteUnlessCtrlOrAltIsHeld) {
  EXPECT_EQ(dos_codes(keystroke_for_text(U'8', false, false)), Codes{56});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'4', false, false)), Codes{52});
  EXPECT_EQ(dos_codes(keystroke_for_text(U' ', false, false)), Codes{32});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'~', false, false)), Codes{126});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'c', true, false)), Codes{});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'x', false, true)), Codes{});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'\u00e9', false, false)), Codes{});
  EXPECT_EQ(dos_codes(keystroke_for_text(0x7F, false, false)), Codes{});
}

TEST(DosKeys, FullscreenAndBreakKeysStayWithTheHost) {
  EXPECT_EQ(host_action_for(press(HostKey::F11)), HostAction::ToggleFullscreen);
  EXPECT_EQ(host_action_for(press(HostKey::Enter, Alt)), HostAction::ToggleFullscreen);
  EXPECT_EQ(host_action_for(press(HostKey::Letter, Ctrl, 'c')), HostAction::Break);
  EXPECT_EQ(host_action_for(press(HostKey::Pause, Ctrl)), HostAction::Break);
  EXPECT_EQ(host_action_for(press(HostKey::Enter)), HostAction::None);
  EXPECT_EQ(host_action_for(press(HostKey::Letter, {}, 'c')), HostAction::None);
  EXPECT_EQ(host_action_for(press(HostKey::Pause)), HostAction::None);
}

std::vector<int> drain(KeyBuffer& buffer) {
  std::vector<int> read;
  while (code_waiting(buffer)) read.push_back(take_code(buffer));
  return read;
}

TEST(KeyBuffer, HoldsFifteenKeystrokesAndDropsTheRest) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(put_keystroke(buffer, {static_cast<std::uint8_t>('a' + i), 0}), i < 15) << i;
  }
  std::vector<int> expected;
  for (int i = 0; i < 15; ++i) expected.push_back('a' + i);
  EXPECT_EQ(drain(buffer), expected);
  EXPECT_EQ(take_code(buffer), 0) << "nothing waits";
  // Drained, it takes keys again, and wraps around its ring.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(put_keystroke(buffer, {'8', 0}));
    ASSERT_TRUE(put_keystroke(buffer, {'4', 0}));
    ASSERT_EQ(drain(buffer), (std::vector<int>{'8', '4'}));
  }
}

TEST(KeyBuffer, ExtendedKeyReadsAsZeroThenItsScanCode) {
  KeyBuffer buffer;
  put_keystroke(buffer, {0, 72});
  put_keystroke(buffer, {'6', 0});
  EXPECT_EQ(drain(buffer), (std::vector<int>{0, 72, '6'}));

  // Once its 0 is read the key's slot is free, while its scan code waits.
  for (int i = 0; i < 15; ++i) put_keystroke(buffer, {0, static_cast<std::uint8_t>(59 + i)});
  EXPECT_EQ(take_code(buffer), 0);
  EXPECT_TRUE(put_keystroke(buffer, {27, 0}));
  EXPECT_FALSE(put_keystroke(buffer, {27, 0}));
  const std::vector<int> rest = drain(buffer);
  ASSERT_EQ(rest.size(), 1u + 14u * 2u + 1u);
  EXPECT_EQ(rest.front(), 59);
  EXPECT_EQ(rest.back(), 27);
}

}  // namespace
