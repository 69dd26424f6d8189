// The game between its cards, for a player who starts it from the desktop
// (--title-card): the window opens on the title card and waits for a key;
// after each game it shows the text screen the game left, and Enter plays
// again in the same window.
#pragma once

#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/program/desktop_program.h"

struct CardRounds {
  int status = 0;  // the last game's; 0 when none was played
  int games = 0;
};

// Each game a fresh run of game on a fresh PC, with every argument, as a
// second run of the DOS program would be; its credit line goes to standard
// output as always. Esc on the title card plays none; a game that fails
// ends the rounds with its status.
CardRounds play_between_cards(DesktopHost& host, GameProgram game, int argc,
                              const char* const argv[]);
