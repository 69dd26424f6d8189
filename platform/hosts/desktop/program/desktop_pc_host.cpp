// The desktop as the PC's host: its clock is the machine's monotonic one; each
// retrace's picture goes up in the window before the game sleeps until the
// retrace; the window's events are its input; the console is standard output.
#include <cstdio>

#include "platform/hosts/desktop/program/desktop_comforts.h"
#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/sdl/sdl_clock.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/machine/monotonic_clock.h"
#include "platform/machine/pc_host.h"

namespace {

// How long a wait for an event lasts before it looks again: keys also come
// on the host's own X connection, which does not wake SDL's wait.
constexpr int LookAgainMs = 100;

// The game waits at its retrace while it is held; the last picture stays in
// the window, drawn again whenever the window system asks, and F12 saves it.
// It goes on at the next retrace of a schedule started anew, not racing
// through the retraces it was held for.
std::int64_t hold_game(DesktopHost& host, Pc& pc) {
  while (held(host) && !pc.stop) {
    show_title(host);
    SDL_WaitEventTimeout(nullptr, LookAgainMs);
    pump_events(host);
    redraw_sdl_picture(host.picture, host.renderer, pc.monitor);
    capture_screenshot(host.captures, pc.monitor, host.settings);
  }
  const std::int64_t retrace = restart_monitor_retraces(pc.monitor, monotonic_ns());
  sleep_until_ns(retrace);
  return retrace;
}

}  // namespace

std::int64_t host_clock_ns(Pc&) { return monotonic_ns(); }

void host_switch_mode(Pc& pc, int mode) {
  DesktopHost& host = desktop_host();
  // Before the window's first picture is laid out.
  pc.monitor.window.scaling = host.settings.scaling;
  if (mode == GraphicsMode && !host.window) open_game_window();
  if (mode != GraphicsMode && host.window && !host.keeps_window) close_game_window();
}

// Paced by the retrace clock, not by the monitor: the picture goes up at
// once, and the sleep until the retrace follows.
void host_show_retrace(Pc& pc, std::int64_t) {
  DesktopHost& host = desktop_host();
  if (!host.window || (SDL_GetWindowFlags(host.window) & SDL_WINDOW_MINIMIZED)) return;
  // Once the X server has gone, nothing is drawn: Mesa's software GL frees
  // its image of the window on the failed request, and draws into it again.
  if (x11_display_lost()) return;
  present_sdl_picture(host.picture, host.renderer, pc.monitor);
}

std::int64_t host_wait_for_retrace(Pc& pc, std::int64_t retrace_ns) {
  DesktopHost& host = desktop_host();
  sleep_until_ns(retrace_ns);
  pump_events(host);
  if (!host.window) return retrace_ns;
  after_retrace(host);
  if (held(host) && !pc.stop) retrace_ns = hold_game(host, pc);
  show_title(host);
  return retrace_ns;
}

void host_take_input(Pc&) { pump_events(desktop_host()); }

// Waits for a key, unless the window is gone and none can come.
bool host_wait_for_input(Pc&) {
  DesktopHost& host = desktop_host();
  if (!host.window) return false;
  SDL_WaitEventTimeout(nullptr, LookAgainMs);
  pump_events(host);
  return true;
}

// The PC keeps its text screen too, which the cards show after the game.
void host_print(Pc&, const std::string& text) {
  // A game that lost its display failed: no credit line says it ended.
  if (desktop_host().display_lost) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
