/*
 * Opens the game's window and runs what goes on around it, with the state kept in one DesktopHost.
 * start_desktop needs host.window already set, since it hands the window to the X11 watch.
 * pump_events offers each event it has not swallowed to take_desktop_event: true ends that event's
 * path, false leaves it to the handling in pump_events. At each retrace after_retrace does the
 * timed work, and held tells the caller whether the game must wait.
 */
#include "platform/hosts/desktop/program/desktop_comforts.h"

#include "platform/hosts/desktop/program/window_fit.h"
#include "platform/hosts/desktop/sdl/sdl_keys.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/machine/monotonic_clock.h"
#include "platform/machine/pc.h"

namespace {

constexpr const char* Title = "plasmaworm";

Rect usable_area(int display) {
  // Zeroed first, so that if neither call fills it in the result is an empty area, not stray
  // values.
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
      // The same x and y coming back means the place needed no shift on this display. A place of
      // 100, 50 that comes back as 0, 50 sends the loop on to the next one; the size is not
      // compared.
      if (there.x == settings.place->x && there.y == settings.place->y) return there;
    }
  }
  return fit_window(usable_area(0), settings.window, std::nullopt);
}

// With arrows_steer, an arrow key steers its way.
bool arrow_typed(const DesktopHost& host, SDL_Keycode key) {
  if (!host.settings.arrows_steer) return false;
  const std::optional<PlayerMove> move = arrow_move(key);
  if (move) type_player_move(the_pc().keyboard, *move);
  // True for an arrow also keeps key_down from handling the same press a second time.
  return move.has_value();
}

// F12 and F9 are the host's, held down or not: the game never sees them.
bool capture_key(DesktopHost& host, const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  if (key != SDLK_F12 && key != SDLK_F9) return false;
  // A repeat is taken but does nothing, or holding F9 down would toggle the recording again and
  // again.
  if (event.repeat) return true;
  if (key == SDLK_F12)
    ask_for_screenshot(host.captures);
  else
    ask_to_toggle_recording(host.captures);
  return true;
}

void window_event(DesktopHost& host, const SDL_WindowEvent& event) {
  note_window(host.memory, host.window, event);
  note_focus(host.focus, event);
}

// A pad's moves go to the game as its keys, unless they end a pause: then
// they are not typed either, and the pad still notes where it points.
void pad_moves(DesktopHost& host, const PadMoves& moves) {
  // A pad event that carries no move leaves a pause as it is.
  const bool moved = moves.direction || moves.end;
  if (host.paused) {
    if (moved) host.paused = false;
    return;
  }
  PcKeyboard& keyboard = the_pc().keyboard;
  if (moves.direction) type_player_move(keyboard, *moves.direction);
  if (moves.end) type_player_move(keyboard, PlayerMove::End);
}

}  // namespace

SDL_Window* create_game_window(const DesktopSettings& settings) {
  const Rect rect = window_rect(settings);
  // Hidden until the host is ready for its keys.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(Title, rect.x, rect.y, rect.w, rect.h, flags);
  if (window) SDL_SetWindowMinimumSize(window, SmallestWindow.width, SmallestWindow.height);
  return window;
}

void start_desktop(DesktopHost& host) {
  // The host is a static object that outlives its window, so what an earlier window left here is
  // cleared.
  host.memory = {};
  host.focus = {};
  host.cursor = {};
  host.title = {Title, {}, 0};
  // Counts the start as a mouse movement, so the cursor's idle time runs from now.
  note_mouse_motion(host.cursor, monotonic_ns());
  watch_x11_display(host.window);
  open_gamepads(host.gamepads);
}

void stop_desktop(DesktopHost& host) {
  stop_captures(host.captures);
  close_gamepads(host.gamepads);
  rewatch_x11_display();
}

bool take_desktop_event(DesktopHost& host, const SDL_Event& event) {
  if (take_x11_event(event)) {
    if (x11_window_gone()) the_pc().stop = true;
    return true;
  }
  if (PadMoves moves; take_gamepad_event(host.gamepads, event, moves)) {
    pad_moves(host, moves);
    return true;
  }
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

bool held(const DesktopHost& host) {
  return host.paused || (host.settings.pause_when_inactive && inactive(host.focus));
}

void show_title(DesktopHost& host) {
  show_window_title(host.title, host.window, take_saved_name(host.captures), held(host),
                    recording_goes_on(host.captures), monotonic_ns());
}

void after_retrace(DesktopHost& host) {
  // Stop is only a flag, so the rest still runs for this retrace; host_wait_for_retrace checks it
  // afterwards and then does not hold the game.
  if (x11_window_gone()) the_pc().stop = true;
  update_cursor(host.cursor, host.window, monotonic_ns());
  capture_retrace(host.captures, the_pc().monitor, host.settings);
}
