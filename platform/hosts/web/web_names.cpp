// The names the page's files use, as the game and its hosts define them:
// each move's number (PlayerMove), the game's words and what each changes,
// and the keys the window takes for fullscreen. The build reads them from
// the module once and writes them into the site (make_site.mjs), so that the
// title card, the mode links and the check of the page's address have them
// before the module has loaded.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "game/game_options.h"
#include "platform/hosts/web/web_keys.h"
#include "platform/pc/dos_keys.h"
#include "platform/player/steering.h"
#include "platform/player/text/decimal.h"
#include "platform/player/window_keys.h"

namespace {

// Each move by the name the page's scripts give it.
struct NamedMove {
  const char* name;
  PlayerMove move;
};
constexpr NamedMove Moves[] = {{"up", PlayerMove::Up},
                               {"left", PlayerMove::Left},
                               {"right", PlayerMove::Right},
                               {"down", PlayerMove::Down},
                               {"end", PlayerMove::End}};

// What a word changes, as the page's mode links say it.
struct WordShown {
  bool GameOptions::*flag;
  const char* shows;
};
constexpr WordShown Shown[] = {{&GameOptions::debug, "the border shows the time each frame takes"},
                               {&GameOptions::nomonster, "no band, a faster plasma"}};

const char* shown_by(bool GameOptions::*flag) {
  for (const WordShown& word : Shown) {
    if (word.flag == flag) return word.shows;
  }
  return "";
}

// The modifiers a window key may need, fewest first.
struct Modifier {
  const char* name;
  bool shift, ctrl, alt;
};
constexpr Modifier Modifiers[] = {{"", false, false, false},
                                  {"Shift+", true, false, false},
                                  {"Ctrl+", false, true, false},
                                  {"Alt+", false, false, true}};

bool goes_fullscreen(HostKey key, const Modifier& modifier) {
  const HostKeyPress press{key, 0, modifier.shift, modifier.ctrl, modifier.alt, false};
  return host_action_for(press) == HostAction::ToggleFullscreen;
}

// A comma before each item of a list or an object but its first.
void next_item(std::string& json) {
  if (json.back() != '{' && json.back() != '[') json += ',';
}

// The names are plain words: nothing in them needs escaping in JSON.
void add_quoted(std::string& json, std::string_view text) {
  json += '"';
  json += text;
  json += '"';
}

// The keys the window takes to go fullscreen and back, by KeyboardEvent.code:
// each key that types no character, with the fewest modifiers for which
// host_action_for gives the window the press; the keys alone first. The
// keypad's are left out: each does what its twin on the main keyboard does.
void add_fullscreen_keys(std::string& json) {
  for (const Modifier* modifier = Modifiers; modifier != std::end(Modifiers); ++modifier) {
    // Every value of HostKey's byte, so that a key added to it is seen too.
    for (int value = 0; value <= 0xFF; ++value) {
      const auto key = static_cast<HostKey>(value);
      const std::string code = web_key_code(key);
      if (code.empty() || code.starts_with("Numpad") || !goes_fullscreen(key, *modifier)) continue;
      const bool needs_fewer = std::any_of(Modifiers, modifier, [key](const Modifier& fewer) {
        return goes_fullscreen(key, fewer);
      });
      if (needs_fewer) continue;
      next_item(json);
      add_quoted(json, std::string(modifier->name) + code);
    }
  }
}

std::string names() {
  std::string json = "{\"moves\":{";
  for (const NamedMove& named : Moves) {
    next_item(json);
    add_quoted(json, named.name);
    json += ':';
    json += decimal_text(static_cast<int>(named.move));
  }
  json += "},\"words\":[";
  for (const Keyword& keyword : Keywords) {
    next_item(json);
    json += "{\"word\":";
    add_quoted(json, keyword.word);
    json += ",\"shows\":";
    add_quoted(json, shown_by(keyword.flag));
    json += '}';
  }
  json += "],\"fullscreenKeys\":[";
  add_fullscreen_keys(json);
  return json += "]}";
}

}  // namespace

// The names as one JSON object: {"moves": {NAME: NUMBER, ...}, "words":
// [{"word", "shows"}, ...] in the order the game reads them,
// "fullscreenKeys": [CODE, ...]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_names() {
  static const std::string text = names();
  return text.c_str();
}
