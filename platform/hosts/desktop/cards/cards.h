// What the window shows around the games for a player who starts the game
// from the desktop: a title card before the first, and after each the text
// screen the game left, as a PC shows it, with a last line of the host's.
#pragma once

#include "platform/pc/text_screen.h"

// The game's name, how to start it and its keys, in text mode's cells.
TextScreen title_card();

// The text screen a game left, its last row the host's: Enter or Esc.
TextScreen end_card(const TextScreen& left);

// What the window's title says instead when a card cannot be drawn.
inline constexpr const char* PlainTitleCard = "plasmaworm (press a key to start, Esc quits)";
inline constexpr const char* PlainEndCard = "plasmaworm (Enter plays again, Esc quits)";
