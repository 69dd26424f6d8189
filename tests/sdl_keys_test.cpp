// The window's key events, as SDL reports them, all the way to DOS codes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/pc/dos_keys.h"
#include "tests/dos_codes.h"
#include "tests/host_keys.h"

namespace {

SDL_KeyboardEvent key_event(SDL_Keycode key, Uint16 mods) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.keysym.sym = key;
  event.keysym.mod = mods;
  return event;
}

// SDL's keycode for the key a case presses.
SDL_Keycode keycode(const HostKeyCase& c) {
  switch (c.key) {
    case HostKey::Escape: return SDLK_ESCAPE;
    case HostKey::Enter: return SDLK_RETURN;
    case HostKey::KeypadEnter: return SDLK_KP_ENTER;
    case HostKey::Backspace: return SDLK_BACKSPACE;
    case HostKey::Tab: return SDLK_TAB;
    case HostKey::Up: return SDLK_UP;
    case HostKey::Down: return SDLK_DOWN;
    case HostKey::Left: return SDLK_LEFT;
    case HostKey::Right: return SDLK_RIGHT;
    case HostKey::Home: return SDLK_HOME;
    case HostKey::End: return SDLK_END;
    case HostKey::PageUp: return SDLK_PAGEUP;
    case HostKey::PageDown: return SDLK_PAGEDOWN;
    case HostKey::Insert: return SDLK_INSERT;
    case HostKey::Delete: return SDLK_DELETE;
    case HostKey::Keypad0: return SDLK_KP_0;
    case HostKey::KeypadPeriod: return SDLK_KP_PERIOD;
    case HostKey::Pause: return SDLK_PAUSE;
    case HostKey::Letter:
    case HostKey::Digit: return c.character;  // SDL's keycodes for them are their ASCII
    default: break;
  }
  if (c.key >= HostKey::F1 && c.key <= HostKey::F12)
    return SDLK_F1 + (static_cast<int>(c.key) - static_cast<int>(HostKey::F1));
  if (c.key >= HostKey::Keypad1 && c.key <= HostKey::Keypad9)
    return SDLK_KP_1 + (static_cast<int>(c.key) - static_cast<int>(HostKey::Keypad1));
  ADD_FAILURE() << "no SDL keycode for " << c.name;
  return SDLK_UNKNOWN;
}

// The modifiers as SDL reports them, with the left Alt: the right one is AltGr.
Uint16 sdl_mods(Modifiers mods) {
  return (mods.shift ? KMOD_LSHIFT : 0) | (mods.ctrl ? KMOD_LCTRL : 0) |
         (mods.alt ? KMOD_LALT : 0) | (mods.num_lock ? KMOD_NUM : 0);
}

TEST(SdlKeys, EveryKeyGivesTheCodesDosWould) {
  for (const HostKeyCase& c : HostKeyCases)
    expect_host_key(c, sdl_key_press(key_event(keycode(c), sdl_mods(c.mods))));
}

TEST(SdlKeys, TheRightCtrlIsCtrlAndTheRightAltIsAltGr) {
  const HostKeyPress right_ctrl = sdl_key_press(key_event(SDLK_z, KMOD_RCTRL));
  EXPECT_EQ(dos_codes(keystroke_for_key(right_ctrl)), std::vector<int>{26});
  const HostKeyPress break_key = sdl_key_press(key_event(SDLK_PAUSE, KMOD_RCTRL));
  EXPECT_EQ(host_action_for(break_key), HostAction::Break);
  // AltGr+q types text, which SDL sends as an event of its own.
  const HostKeyPress alt_gr = sdl_key_press(key_event(SDLK_q, KMOD_RALT));
  EXPECT_EQ(dos_codes(keystroke_for_key(alt_gr)), std::vector<int>{});
}

}  // namespace
