/*
 * Starts the desktop program with run_game as its game.
 */
#include "game/run_game.h"
#include "platform/hosts/desktop/program/desktop_program.h"

int main(int argc, char* argv[]) { return run_desktop_program(argc, argv, run_game); }
