#include "platform/hosts/desktop/program/desktop_host.h"

#include "platform/hosts/desktop/program/window_fit.h"
#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/hosts/desktop/x11/x11_display.h"

namespace {

constexpr const char* Title = "plasmaworm";

Rect usable_area(int display) {
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
    SDL_GetDisplayBounds(display, &area);
  }
  return {area.x, area.y, area.w, area.h};
}

// On the display where the remembered place lies wholly, or centred on the
// first display.
Rect window_rect(const DesktopSettings& settings) {
  if (settings.place) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
      const Rect there = fit_window(usable_area(display), settings.window, settings.place);
      if (there.x == settings.place->x && there.y == settings.place->y) return there;
    }
  }
  return fit_window(usable_area(0), settings.window, std::nullopt);
}

// With arrows_steer, an arrow key steers its way.
bool arrow_typed(SdlHost& host, SDL_Keycode key) {
  if (!host.settings.arrows_steer) return false;
  const std::optional<PlayerMove> move = arrow_move(key);
  if (move) type_move(host.keys, *move);
  return move.has_value();
}

// F12 and F9 are the host's, held down or not: the game never sees them.
bool capture_key(SdlHost& host, const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  if (key != SDLK_F12 && key != SDLK_F9) return false;
  if (event.repeat) return true;
  if (key == SDLK_F12)
    ask_for_screenshot(host.captures);
  else
    ask_to_toggle_recording(host.captures);
  return true;
}

void window_event(SdlHost& host, const SDL_WindowEvent& event) {
  note_window(host.memory, host.window, event);
  note_focus(host.focus, event);
}

// Paused with the Pause key, or away from the window when the settings say
// the game waits then.
bool held(const SdlHost& host) {
  return host.paused || (host.settings.pause_when_inactive && inactive(host.focus));
}

void show_title(SdlHost& host) {
  show_window_title(host.title, host.window, *host.captures.saved, held(host),
                    recording_goes_on(host.captures), monotonic_ns());
}

// The game waits at its retrace while it is held; the last picture stays in
// the window, drawn again whenever the window system asks, and F12 saves it.
void hold_game(SdlHost& host) {
  if (!held(host) || host.stop) return;
  while (held(host) && !host.stop) {
    show_title(host);
    SDL_WaitEventTimeout(nullptr, 100);
    pump_events(host);
    redraw_sdl_picture(host.picture, host.renderer, host.monitor);
    capture_screenshot(host.captures, host.monitor, host.settings);
  }
  // Back at the next retrace of a schedule started now: the game does not
  // race through the retraces it was held for.
  const std::int64_t now = monotonic_ns();
  host.monitor.schedule = start_retrace_schedule(now);
  wait_for_monitor_retrace(
      host.monitor, now, [](std::int64_t) {}, sleep_until_ns);
}

}  // namespace

SDL_Window* open_game_window(const DesktopSettings& settings) {
  const Rect rect = window_rect(settings);
  // Hidden until the host is ready for its keys.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(Title, rect.x, rect.y, rect.w, rect.h, flags);
  if (window) SDL_SetWindowMinimumSize(window, SmallestWindow.width, SmallestWindow.height);
  return window;
}

void start_desktop(SdlHost& host) {
  host.monitor.window.scaling = host.settings.scaling;
  host.memory = {};
  host.focus = {};
  host.cursor = {};
  host.title = {Title, {}, 0};
  note_mouse_motion(host.cursor, monotonic_ns());
  watch_x11_display(host.window);
  open_gamepads(host.gamepads);
}

void stop_desktop(SdlHost& host) {
  stop_captures(host.captures);
  close_gamepads(host.gamepads);
  rewatch_x11_display();
}

bool take_desktop_event(SdlHost& host, const SDL_Event& event) {
  if (take_x11_event(event)) {
    if (x11_window_gone()) host.stop = true;
    return true;
  }
  if (take_gamepad_event(host.gamepads, event, host.keys)) return true;
  switch (event.type) {
    case SDL_WINDOWEVENT: window_event(host, event.window); return false;
    case SDL_MOUSEMOTION:
      note_mouse_motion(host.cursor, monotonic_ns());
      update_cursor(host.cursor, host.window, monotonic_ns());
      return false;
    case SDL_KEYDOWN:
      return capture_key(host, event.key) || arrow_typed(host, event.key.keysym.sym);
    default: return false;
  }
}

void after_retrace(SdlHost& host) {
  if (!host.window) return;
  if (x11_window_gone()) host.stop = true;
  update_cursor(host.cursor, host.window, monotonic_ns());
  capture_retrace(host.captures, host.monitor, host.settings);
  hold_game(host);
  show_title(host);
}
