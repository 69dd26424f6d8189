// The page drives the game: a game starts on the visitor's move, each of the
// browser's frame callbacks plays the frames whose retrace has come since the
// one before, and the game ends in the callback that finds it over.
#include <emscripten.h>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/frame_loop.h"
#include "platform/hosts/web/frame_pacing.h"
#include "platform/hosts/web/web_host.h"

namespace {

// On the heap: a new one for each game, and too large to be made on the stack.
std::unique_ptr<WebHost>& the_host() {
  static std::unique_ptr<WebHost> host = std::make_unique<WebHost>();
  return host;
}

}  // namespace

std::int64_t page_clock_ns() { return static_cast<std::int64_t>(emscripten_get_now() * 1e6); }

WebHost& web_host() { return *the_host(); }

void restart_web_host() {
  auto fresh = std::make_unique<WebHost>();
  fresh->script = std::move(the_host()->script);
  fresh->watching = the_host()->watching;
  the_host() = std::move(fresh);
  Pc& pc = restart_pc();
  pc.monitor.vga.pixel_order = PixelOrder::Abgr;  // a canvas's byte order
  if (web_host().watching) {
    const std::vector<ScriptedKey>& script = web_host().script;
    attach_key_script(pc.keyboard, script.data(), script.size(), KeysRead::ScriptAndPlayersEnd);
  }
}

// A game from the start, with the page's words (the address's, its keys=
// parts left out), each ended by a NUL, length bytes in all. Returns 0 when
// the game cannot start: it has said why on stderr.
extern "C" EMSCRIPTEN_KEEPALIVE int web_start_game(const char* words, int length) {
  restart_web_host();
  WebHost& host = web_host();
  std::vector<const char*> argv{"plasmaworm"};
  for (const char* word = words; word < words + length; word += std::strlen(word) + 1)
    argv.push_back(word);
  argv.push_back(nullptr);
  if (!start_game(host.game, static_cast<int>(argv.size() - 1), argv.data())) return 0;
  host.pacing = start_frame_pacing(the_pc().monitor.last_retrace_ns);
  return 1;
}

// The game held while the page was hidden goes on at the next retrace of a
// schedule started now, the retrace the monitor then shows.
extern "C" EMSCRIPTEN_KEEPALIVE void web_resume() {
  Monitor& monitor = the_pc().monitor;
  monitor.last_retrace_ns =
      resume_frame_pacing(web_host().pacing, monitor.schedule, page_clock_ns());
}

// The browser's frame callback, its time now_ms on performance.now()'s
// clock: plays the frames due. Once the game is over, leaves its last picture
// on the canvas, takes what it left and hands the game over, kept, ends it
// (text mode, the credit line) and returns 0.
extern "C" EMSCRIPTEN_KEEPALIVE int web_frame(double now_ms) {
  WebHost& host = web_host();
  const Pc& pc = the_pc();
  const auto play = [&host, &pc](std::int64_t start_ns) -> std::optional<std::int64_t> {
    start_paced_frame(host.clock, page_clock_ns(), start_ns);
    if (!play_frame(host.game)) return std::nullopt;
    return pc.monitor.last_retrace_ns;
  };
  if (play_due_frames(host.pacing, static_cast<std::int64_t>(now_ms * 1e6), play)) return 1;
  draw_last_picture(host);
  take_final_state(host.final_state, host.game, pc.monitor.vga.dac, pc.monitor.vga.mode,
                   pc.palette_writes);
  hand_over_kept_game(host);
  end_game(host.game);
  return 0;
}
