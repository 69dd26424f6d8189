// The window's key events, as SDL reports them, all the way to DOS codes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/pc/dos_keys.h"
#include "tests/dos_codes.h"

namespace {

SDL_KeyboardEvent key_event(SDL_Keycode key, Uint16 mods) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.keysym.sym = key;
  event.keysym.mod = mods;
  return event;
}

struct SdlCase {
  const char* name;
  SDL_Keycode key;
  Uint16 mods;
  std::vector<int> codes;  // what DOS reads, one call after another; none for text keys
  HostAction action;
};

TEST(SdlKeys, EventsBecomeTheCodesDosWouldReturn) {
  const SdlCase cases[] = {
      {"Esc", SDLK_ESCAPE, 0, {27}, HostAction::None},
      {"Enter", SDLK_RETURN, 0, {13}, HostAction::None},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {13}, HostAction::None},
      {"Backspace", SDLK_BACKSPACE, 0, {8}, HostAction::None},
      {"Tab", SDLK_TAB, 0, {9}, HostAction::None},
      {"up", SDLK_UP, 0, {0, 72}, HostAction::None},
      {"left", SDLK_LEFT, KMOD_NUM, {0, 75}, HostAction::None},
      {"right", SDLK_RIGHT, 0, {0, 77}, HostAction::None},
      {"down", SDLK_DOWN, 0, {0, 80}, HostAction::None},
      {"PgDn", SDLK_PAGEDOWN, 0, {0, 81}, HostAction::None},
      {"F1", SDLK_F1, 0, {0, 59}, HostAction::None},
      {"F12", SDLK_F12, 0, {0, 134}, HostAction::None},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, {1}, HostAction::None},
      {"Ctrl+Z", SDLK_z, KMOD_RCTRL, {26}, HostAction::None},
      {"Alt+X", SDLK_x, KMOD_LALT, {0, 45}, HostAction::None},
      {"Alt+3", SDLK_3, KMOD_LALT, {0, 122}, HostAction::None},
      {"keypad 8, NumLock off", SDLK_KP_8, 0, {0, 72}, HostAction::None},
      {"keypad 2, NumLock off", SDLK_KP_2, 0, {0, 80}, HostAction::None},
      {"keypad 0, NumLock off", SDLK_KP_0, 0, {0, 82}, HostAction::None},
      // Typed as text, which SDL sends as an event of its own: counted once.
      {"keypad 8, NumLock on", SDLK_KP_8, KMOD_NUM, {}, HostAction::None},
      {"digit 4", SDLK_4, 0, {}, HostAction::None},
      {"letter q", SDLK_q, KMOD_SHIFT, {}, HostAction::None},
      {"AltGr+q types text", SDLK_q, KMOD_RALT, {}, HostAction::None},
      // The window's own keys.
      {"F11", SDLK_F11, 0, {}, HostAction::ToggleFullscreen},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, {}, HostAction::ToggleFullscreen},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, {}, HostAction::Break},
      {"Ctrl+Break", SDLK_PAUSE, KMOD_RCTRL, {}, HostAction::Break},
  };
  for (const SdlCase& c : cases) {
    const HostKeyPress press = sdl_key_press(key_event(c.key, c.mods));
    const HostAction action = host_action_for(press);
    EXPECT_EQ(action, c.action) << c.name;
    if (action != HostAction::None) continue;
    EXPECT_EQ(dos_codes(keystroke_for_key(press)), c.codes) << c.name;
  }
}

}  // namespace
