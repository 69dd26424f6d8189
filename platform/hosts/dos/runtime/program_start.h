// What DOS hands the program at start: its path and command tail, from the PSP.
#pragma once

#include "platform/hosts/dos/runtime/command_line.h"

// Runs the C++ static constructors; once, before anything else.
void run_static_constructors();

void read_command_line(CommandLine& line);
