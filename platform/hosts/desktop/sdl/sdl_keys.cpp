/*
 * Turns an SDL key event into a host key with its modifiers, and separately maps the four arrow
 * keys to moves. Neither path keeps any state, so calls can come in any order. A key without an
 * entry gives Other on the first path and nullopt on the second.
 */
#include "platform/hosts/desktop/sdl/sdl_keys.h"

namespace {

HostKey host_key(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return HostKey::Letter;
  if (key >= SDLK_0 && key <= SDLK_9) return HostKey::Digit;
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    // SDL numbers F1 to F12 in a row, and the offset carries over only while HostKey does the
    // same: F3 is 2 past F1 in both.
    return static_cast<HostKey>(static_cast<int>(HostKey::F1) + (key - SDLK_F1));
  }
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return static_cast<HostKey>(static_cast<int>(HostKey::Keypad1) + (key - SDLK_KP_1));
  }
  switch (key) {
    case SDLK_ESCAPE: return HostKey::Escape;
    case SDLK_RETURN: return HostKey::Enter;
    case SDLK_BACKSPACE: return HostKey::Backspace;
    case SDLK_TAB: return HostKey::Tab;
    case SDLK_UP: return HostKey::Up;
    case SDLK_DOWN: return HostKey::Down;
    case SDLK_LEFT: return HostKey::Left;
    case SDLK_RIGHT: return HostKey::Right;
    case SDLK_HOME: return HostKey::Home;
    case SDLK_END: return HostKey::End;
    case SDLK_PAGEUP: return HostKey::PageUp;
    case SDLK_PAGEDOWN: return HostKey::PageDown;
    case SDLK_INSERT: return HostKey::Insert;
    case SDLK_DELETE: return HostKey::Delete;
    // SDL numbers keypad 0 after keypad 9, so the range above can't take it.
    case SDLK_KP_0: return HostKey::Keypad0;
    case SDLK_KP_PERIOD: return HostKey::KeypadPeriod;
    case SDLK_KP_ENTER: return HostKey::KeypadEnter;
    case SDLK_PAUSE: return HostKey::Pause;
    default: return HostKey::Other;
  }
}

}  // namespace

HostKeyPress sdl_key_press(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  const Uint16 mods = event.keysym.mod;
  HostKeyPress press{};
  press.key = host_key(key);
  // SDL's codes for letters and digits are their ASCII values, unshifted: Shift+A gives 'a' with
  // shift set.
  if (press.key == HostKey::Letter || press.key == HostKey::Digit)
    press.character = static_cast<char>(key);
  press.shift = (mods & KMOD_SHIFT) != 0;
  press.ctrl = (mods & KMOD_CTRL) != 0;
  // Only the left Alt: the right one is AltGr on many layouts, and types text.
  press.alt = (mods & KMOD_LALT) != 0;
  press.num_lock = (mods & KMOD_NUM) != 0;
  return press;
}

std::optional<PlayerMove> arrow_move(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return PlayerMove::Up;
    case SDLK_LEFT: return PlayerMove::Left;
    case SDLK_RIGHT: return PlayerMove::Right;
    case SDLK_DOWN: return PlayerMove::Down;
    default: return std::nullopt;
  }
}
