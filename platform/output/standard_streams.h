// Standard input and output as the programs' bytes: what they print and the
// pictures written to "-" are the same bytes on every system.
#pragma once

// Readies them, once, before anything is read or written: on Windows both
// in binary (no CR added before each LF), and a program of the GUI
// subsystem started from a console (cmd, PowerShell) writes to that console.
// False when no one can see standard output: a Windows program started
// from Explorer, with neither a console nor a redirection.
bool ready_standard_streams();
