// The window's title: the game's name, and in brackets what the host is
// doing that the picture never shows: the game held, F9 recording, the
// screenshot F12 has just saved. The title is the host's; nothing is ever
// drawn over the game's picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

struct WindowTitle {
  std::string shown;
  std::string saved;  // the screenshot's file name, while it is in the title
  std::int64_t saved_until_ns = 0;
};

// How long the title names the screenshot just saved.
inline constexpr std::int64_t SavedShownNs = 2'000'000'000;

// "plasmaworm", "plasmaworm (paused)", "plasmaworm (recording, saved NAME)".
std::string title_text(bool paused, bool recording, const std::string& saved);

// Puts the title the state calls for on the window, if it is not there yet;
// just_saved names a screenshot saved since the last call, or is empty.
void show_window_title(WindowTitle& title, SDL_Window* window, std::string just_saved, bool paused,
                       bool recording, std::int64_t now_ns);
