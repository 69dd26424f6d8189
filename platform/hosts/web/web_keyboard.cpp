// The page's keyboard as DOS character input: the canvas's key events, while
// it has the focus, and the moves of the pad and the swipes become DOS codes
// in a 15-key type-ahead buffer, typed as they come.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/worm.h"
#include "platform/hosts/web/web_host.h"
#include "platform/hosts/web/web_keys.h"
#include "platform/machine/pc_host.h"
#include "platform/pc/dos_keys.h"
#include "platform/player/text/kept_game.h"
#include "platform/player/text/key_script.h"
#include "platform/player/window_keys.h"

namespace {

EM_JS(void, show_text, (const char* text), { Module.printText(UTF8ToString(text)); });
EM_JS(void, toggle_fullscreen, (), { Module.toggleFullscreen(); });
// The game's keys as the key script of its link, and the whole game as the
// kept game's file.
EM_JS(void, show_kept_game, (const char* script, const char* kept_game),
      { Module.keptGame(UTF8ToString(script), UTF8ToString(kept_game)); });

}  // namespace

// Called by the page for each keydown on the canvas, with its
// KeyboardEvent.code and, for a key that types one UTF-16 unit, that unit as
// its character (0 for any other); true when the key is the game's, so the
// page keeps it from scrolling or anything else.
extern "C" EMSCRIPTEN_KEEPALIVE int web_key_down(const char* code, int character, int shift,
                                                 int ctrl, int alt, int num_lock) {
  const HostKeyPress press = web_key_press(code, shift, ctrl, alt, num_lock);
  switch (host_action_for(press)) {
    case HostAction::ToggleFullscreen: toggle_fullscreen(); return 1;
    // Ctrl+C stays the browser's: a page has no process to break off.
    case HostAction::Break: return 0;
    case HostAction::None: break;
  }
  // keystroke_for_key leaves the keys that type a character to it, so each
  // counts once.
  auto keystroke = keystroke_for_key(press);
  if (!keystroke && character != 0)
    keystroke = keystroke_for_text(static_cast<char32_t>(character), ctrl, alt);
  if (!keystroke) return 0;
  type_page_key(*keystroke);
  return 1;
}

// The page's keys=FRAME:CODE,... script, length bytes, typed in every game
// the page plays, each watched. Returns null when it is taken, or why it is
// malformed; a malformed script sets no key.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_set_key_script(const char* script, int length) {
  static std::string error;
  std::vector<ScriptedKey> keys;
  if (!parse_key_script(std::string_view(script, length), keys, error)) return error.c_str();
  web_host().script = std::move(keys);
  web_host().watching = true;
  return nullptr;
}

// The visitor's own game from the next on: no script, every key typed.
extern "C" EMSCRIPTEN_KEEPALIVE void web_drop_key_script() {
  web_host().script.clear();
  web_host().watching = false;
}

// The Screen and the DAC (768 bytes, red, green, blue of entries 0 to 255)
// as the game left them, for the page's debug hook.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_final_screen() {
  return web_host().final_state.screen.pixels;
}
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_final_palette() {
  return web_host().final_state.dac[0].data();
}

// Dropped when the buffer is full, as by the BIOS, or when a watched game
// takes only Esc.
void type_page_key(DosKeystroke keystroke) { type_player_keystroke(the_pc().keyboard, keystroke); }

void hand_over_kept_game(const WebHost& host) {
  const KeptGame game{host.game.options, the_pc().keyboard.player.log.keys};
  show_kept_game(short_key_script(game.keys).c_str(), format_kept_game(game).c_str());
}

void host_print(Pc&, const std::string& text) { show_text(text.c_str()); }

// Keys come only between frame callbacks, so a wait for one inside a frame
// would be for ever; the game reads only once one is there.
void host_take_input(Pc&) {}
bool host_wait_for_input(Pc&) { return false; }
