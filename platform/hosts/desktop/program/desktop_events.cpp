// The window's events: closing, fullscreen, breaks, a pause, and the
// keyboard as DOS character input, key and text events becoming DOS codes in
// the PC's type-ahead buffer.
#include "platform/hosts/desktop/program/desktop_comforts.h"
#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/machine/pc.h"
#include "platform/output/break_off.h"
#include "platform/pc/dos_keys.h"
#include "platform/player/window_keys.h"

namespace {

void toggle_fullscreen(DesktopHost& host) {
  const bool fullscreen = (SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(host.window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  keep_x11_fullscreen(host.x11_fullscreen, host.window);
}

void key_down(DesktopHost& host, const SDL_KeyboardEvent& event) {
  const HostKeyPress press = sdl_key_press(event);
  if (press.key == HostKey::Pause && !press.ctrl) {
    // Only the game is held: on the cards Pause does nothing.
    if (!event.repeat && the_pc().monitor.vga.mode == GraphicsMode) host.paused = true;
    return;
  }
  switch (host_action_for(press)) {
    case HostAction::ToggleFullscreen:
      if (!event.repeat) toggle_fullscreen(host);
      return;
    case HostAction::Break:
      // As DOS with no break handler of the game's own: the program ends.
      break_off();
      return;
    case HostAction::None: break;
  }
  if (const auto keystroke = keystroke_for_key(press))
    type_player_keystroke(the_pc().keyboard, *keystroke);
}

void text_typed(const char* utf8) {
  const SDL_Keymod mods = SDL_GetModState();
  // Bytes from 0x80 on belong to characters outside ASCII, which DOS input
  // here has no code for.
  for (const char* c = utf8; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= 0x80) continue;
    if (const auto keystroke =
            keystroke_for_text(byte, (mods & KMOD_CTRL) != 0, (mods & KMOD_LALT) != 0)) {
      type_player_keystroke(the_pc().keyboard, *keystroke);
    }
  }
}

bool is_modifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK: return true;
    default: return false;
  }
}

// The keys that end a pause: any but a modifier alone and the window's own
// (F9, F11, F12, Alt+Enter, a break), which do their job meanwhile.
bool ends_pause(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  if (is_modifier(key) || key == SDLK_F9 || key == SDLK_F12) return false;
  return host_action_for(sdl_key_press(event)) == HostAction::None;
}

// Takes the events the game must not see: the key that ends a pause, and the
// repeats and text of a key swallowed so.
bool swallowed(DesktopHost& host, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Scancode key = event.key.keysym.scancode;
      host.last_key = key;
      const bool ends = host.paused && !event.key.repeat && ends_pause(event.key);
      if (ends) {
        host.paused = false;
        host.swallowed_key = key;
      }
      // A key's text comes just after its press, before any other key's.
      host.swallow_text = ends || (event.key.repeat && key == host.swallowed_key);
      return host.swallow_text;
    }
    case SDL_KEYUP:
      if (event.key.keysym.scancode == host.swallowed_key)
        host.swallowed_key = SDL_SCANCODE_UNKNOWN;
      host.swallow_text = false;
      return false;
    case SDL_TEXTINPUT: return host.swallow_text;
    default: return false;
  }
}

}  // namespace

DesktopHost& desktop_host() {
  static DesktopHost host;
  return host;
}

void pump_events(DesktopHost& host) {
  if (!host.window) return;
  pass_x11_keys(host.x11_keys);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (swallowed(host, event) || take_desktop_event(host, event)) continue;
    switch (event.type) {
      case SDL_QUIT: the_pc().stop = true; break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) the_pc().stop = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) host.exposed = true;
        break;
      case SDL_KEYDOWN: key_down(host, event.key); break;
      case SDL_TEXTINPUT: text_typed(event.text.text); break;
      default: break;
    }
  }
  if (x11_display_lost()) {
    host.display_lost = true;
    the_pc().stop = true;
  }
}
