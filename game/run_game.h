// The whole program, from the command line to the credit line.
#pragma once

// argv holds the program name first, then the arguments as the shell split
// them. Returns the exit status: 0 after every game, whether it ended by Esc
// or by a collision; non-zero only when the game's memory cannot be had.
int run_game(int argc, const char* const argv[]);
