/*
 * Builds the window's title from the game's state and sets it only when the text differs from the
 * one last shown, so repeated calls cost little.
 */
#include "platform/hosts/desktop/comforts/window_title.h"

#include <utility>

// Paused with shot.png just saved gives "plasmaworm (paused, saved shot.png)".
std::string title_text(bool paused, bool recording, const std::string& saved) {
  std::string state;
  for (const std::string& part :
       {std::string(paused ? "paused" : ""), std::string(recording ? "recording" : ""),
        saved.empty() ? saved : "saved " + saved}) {
    if (part.empty()) continue;
    state += (state.empty() ? "" : ", ") + part;
  }
  return state.empty() ? "plasmaworm" : "plasmaworm (" + state + ")";
}

void show_window_title(WindowTitle& title, SDL_Window* window, std::string just_saved, bool paused,
                       bool recording, std::int64_t now_ns) {
  // An empty name leaves the notice now showing and its deadline alone; a new one replaces both.
  if (!just_saved.empty()) {
    title.saved = std::move(just_saved);
    title.saved_until_ns = now_ns + SavedShownNs;
  }
  if (now_ns >= title.saved_until_ns) title.saved.clear();
  std::string text = title_text(paused, recording, title.saved);
  if (text == title.shown) return;
  SDL_SetWindowTitle(window, text.c_str());
  title.shown = std::move(text);
}
