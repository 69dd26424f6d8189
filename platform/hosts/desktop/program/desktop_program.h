// The desktop program from its command line to its exit: its own options and
// the settings file around one game, which still gets every argument.
#pragma once

using GameProgram = int (*)(int argc, const char* const argv[]);

// --help and --version answer and return 0; a malformed option says why on
// stderr and returns 2, before any window opens. Otherwise plays the game
// with the settings of the file and the command line (with --title-card,
// between its cards, as often as the player asks; a kept game is the last
// one), remembers the window if the player changed it, and returns the
// game's status.
int run_desktop_program(int argc, const char* const argv[], GameProgram game);
