// A break (Ctrl+C typed into the game's window): the program ends at once,
// as DOS ends one with no break handler of its own, the output files'
// temporaries taken away first. On Linux by SIGINT, so a shell reports 130
// (and a SIGINT ignored by whoever started the program lets the game go
// on); on Windows with STATUS_CONTROL_C_EXIT, as a console's Ctrl+C ends a
// program. Defined beside the temporaries, in output_file_posix.cpp and
// output_file_windows.cpp.
#pragma once

void break_off();
