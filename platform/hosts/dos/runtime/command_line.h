// The DOS command tail split into the arguments a C program expects.
#pragma once

// Room for the longest tail DOS passes (127 characters) and the program path.
struct CommandLine {
  char text[512];
  const char* argv[130];
  int argc = 0;
};

// Argument 0 is the program's path; the tail is split at runs of spaces and
// tabs. A double quote opens or closes a stretch where blanks belong to the
// argument and is dropped; a backslash right before a double quote is dropped
// too and makes that quote literal, unless another backslash precedes it.
// argv ends with a null pointer.
void split_command_line(const char* program_path, const char* tail, int tail_length,
                        CommandLine& line);
