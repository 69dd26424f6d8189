/*
 * Hands the command line to run_game and its status back to the shell.
 */
#include "game/run_game.h"

int main(int argc, char* argv[]) { return run_game(argc, argv); }
