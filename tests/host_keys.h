// The keys every host must type as DOS would, by the place of the key on a PC
// keyboard: one table that each host's mapping is checked against, through
// an event builder of its own.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/dos_keys.h"
#include "platform/player/window_keys.h"
#include "tests/dos_codes.h"

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, num_lock = false;
};

struct HostKeyCase {
  const char* name;
  HostKey key;
  char character;  // for Letter and Digit
  Modifiers mods;
  std::vector<int> codes;  // what DOS reads, one call after another; none for text keys
  HostAction action = HostAction::None;
};

inline constexpr Modifiers Shift{.shift = true}, Ctrl{.ctrl = true}, Alt{.alt = true},
    NumLock{.num_lock = true};

inline const std::vector<HostKeyCase> HostKeyCases = {
    {"Esc", HostKey::Escape, 0, {}, {27}},
    {"Enter", HostKey::Enter, 0, {}, {13}},
    {"keypad Enter", HostKey::KeypadEnter, 0, NumLock, {13}},
    {"Backspace", HostKey::Backspace, 0, {}, {8}},
    {"Tab", HostKey::Tab, 0, {}, {9}},
    {"Shift+Tab", HostKey::Tab, 0, Shift, {0, 15}},
    {"Ctrl+A", HostKey::Letter, 'a', Ctrl, {1}},
    {"Ctrl+Z", HostKey::Letter, 'z', Ctrl, {26}},
    {"up", HostKey::Up, 0, {}, {0, 72}},
    {"left, NumLock on", HostKey::Left, 0, NumLock, {0, 75}},
    {"right", HostKey::Right, 0, {}, {0, 77}},
    {"down", HostKey::Down, 0, {}, {0, 80}},
    {"Home", HostKey::Home, 0, {}, {0, 71}},
    {"End", HostKey::End, 0, {}, {0, 79}},
    {"PgUp", HostKey::PageUp, 0, {}, {0, 73}},
    {"PgDn", HostKey::PageDown, 0, {}, {0, 81}},
    {"Ins", HostKey::Insert, 0, {}, {0, 82}},
    {"Del", HostKey::Delete, 0, {}, {0, 83}},
    {"F1", HostKey::F1, 0, {}, {0, 59}},
    {"F10", HostKey::F10, 0, {}, {0, 68}},
    {"F12", HostKey::F12, 0, {}, {0, 134}},
    {"Shift+F1", HostKey::F1, 0, Shift, {0, 84}},
    {"Ctrl+F2", HostKey::F2, 0, Ctrl, {0, 95}},
    {"Alt+F10", HostKey::F10, 0, Alt, {0, 113}},
    {"Alt+Q", HostKey::Letter, 'q', Alt, {0, 16}},
    {"Alt+A", HostKey::Letter, 'a', Alt, {0, 30}},
    {"Alt+M", HostKey::Letter, 'm', Alt, {0, 50}},
    {"Alt+X", HostKey::Letter, 'x', Alt, {0, 45}},
    {"Alt+1", HostKey::Digit, '1', Alt, {0, 120}},
    {"Alt+3", HostKey::Digit, '3', Alt, {0, 122}},
    {"Alt+0", HostKey::Digit, '0', Alt, {0, 129}},
    {"keypad 8, NumLock off", HostKey::Keypad8, 0, {}, {0, 72}},
    {"keypad 4, NumLock off", HostKey::Keypad4, 0, {}, {0, 75}},
    {"keypad 6, NumLock off", HostKey::Keypad6, 0, {}, {0, 77}},
    {"keypad 2, NumLock off", HostKey::Keypad2, 0, {}, {0, 80}},
    {"keypad 0, NumLock off", HostKey::Keypad0, 0, {}, {0, 82}},
    {"keypad point, NumLock off", HostKey::KeypadPeriod, 0, {}, {0, 83}},
    {"keypad 5, NumLock off", HostKey::Keypad5, 0, {}, {}},
    // These type text, which each host hands over once, as text.
    {"keypad 8, NumLock on", HostKey::Keypad8, 0, NumLock, {}},
    {"letter a", HostKey::Letter, 'a', {}, {}},
    {"letter c", HostKey::Letter, 'c', {}, {}},
    {"Shift+letter q", HostKey::Letter, 'q', Shift, {}},
    {"digit 8", HostKey::Digit, '8', {}, {}},
    {"digit 4", HostKey::Digit, '4', {}, {}},
    // The host's own keys, which the game never sees.
    {"F11", HostKey::F11, 0, {}, {}, HostAction::ToggleFullscreen},
    {"Alt+Enter", HostKey::Enter, 0, Alt, {}, HostAction::ToggleFullscreen},
    {"Ctrl+C", HostKey::Letter, 'c', Ctrl, {}, HostAction::Break},
    {"Ctrl+Break", HostKey::Pause, 0, Ctrl, {}, HostAction::Break},
    {"Pause", HostKey::Pause, 0, {}, {}},
};

// What a host made of the case's key, checked: the host's own action, or the
// codes DOS would read.
inline void expect_host_key(const HostKeyCase& c, const HostKeyPress& press) {
  EXPECT_EQ(host_action_for(press), c.action) << c.name;
  if (c.action == HostAction::None) {
    EXPECT_EQ(dos_codes(keystroke_for_key(press)), c.codes) << c.name;
  }
}
