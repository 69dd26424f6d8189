// The window's keyboard as DOS character input: key and text events become
// DOS codes in a 15-key type-ahead buffer.
#include <csignal>

#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/sdl/sdl_host.h"
#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/pc/dos_keys.h"
#include "platform/platform.h"

namespace {

void toggle_fullscreen(SdlHost& host) {
  const bool fullscreen = (SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(host.window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  keep_x11_fullscreen(host.x11_fullscreen, host.window);
}

void key_down(SdlHost& host, const SDL_KeyboardEvent& event) {
  const HostKeyPress press = sdl_key_press(event);
  if (press.key == HostKey::Pause && !press.ctrl) {
    // Only the game is held: on the cards Pause does nothing.
    if (!event.repeat && host.monitor.vga.mode == GraphicsMode) host.paused = true;
    return;
  }
  switch (host_action_for(press)) {
    case HostAction::ToggleFullscreen:
      if (!event.repeat) toggle_fullscreen(host);
      return;
    case HostAction::Break:
      // As DOS with no break handler of the game's own: the program ends.
      std::raise(SIGINT);
      return;
    case HostAction::None: break;
  }
  if (const auto keystroke = keystroke_for_key(press)) type_keystroke(host.keys, *keystroke);
}

void text_typed(SdlHost& host, const char* utf8) {
  const SDL_Keymod mods = SDL_GetModState();
  // Bytes from 0x80 on belong to characters outside ASCII, which DOS input
  // here has no code for.
  for (const char* c = utf8; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= 0x80) continue;
    if (const auto keystroke =
            keystroke_for_text(byte, (mods & KMOD_CTRL) != 0, (mods & KMOD_LALT) != 0)) {
      type_keystroke(host.keys, *keystroke);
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

// Takes the events the game must not see: the key or the pad's move that
// ends a pause, and the repeats and text of a key swallowed so.
bool swallowed(SdlHost& host, const SDL_Event& event) {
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
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: {
      // A pad's move ends a pause as a key does, and is not typed either;
      // the pad still notes where it points.
      if (!host.paused) return false;
      PlayerKeyboard untyped;
      take_gamepad_event(host.gamepads, event, untyped);
      if (code_waiting(untyped.buffer)) host.paused = false;
      return true;
    }
    default: return false;
  }
}

}  // namespace

SdlHost& sdl_host() {
  static SdlHost host;
  return host;
}

void pump_events(SdlHost& host) {
  if (!host.window) return;
  pass_x11_keys(host.x11_keys);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (swallowed(host, event) || take_desktop_event(host, event)) continue;
    switch (event.type) {
      case SDL_QUIT: host.stop = true; break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) host.stop = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) host.exposed = true;
        break;
      case SDL_KEYDOWN: key_down(host, event.key); break;
      case SDL_TEXTINPUT: text_typed(host, event.text.text); break;
      default: break;
    }
  }
}

int key_available() {
  SdlHost& host = sdl_host();
  pump_events(host);
  log_key_read(host.keys.log);
  return code_waiting(host.keys.buffer) ? 1 : 0;
}

int read_key() {
  SdlHost& host = sdl_host();
  pump_events(host);
  // Waits for a key, unless the window is gone and none can come.
  while (!code_waiting(host.keys.buffer) && !host.stop && host.window) {
    SDL_WaitEventTimeout(nullptr, 100);
    pump_events(host);
  }
  return take_code(host.keys.buffer);
}

bool stop_requested() { return sdl_host().stop; }
