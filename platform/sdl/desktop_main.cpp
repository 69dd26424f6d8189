/*
 * Hands the command line and the game itself to the desktop program.
 */
#include "game/run_game.h"
#include "platform/sdl/desktop_program.h"

int main(int argc, char* argv[]) { return run_desktop_program(argc, argv, run_game); }
