// The DOS console is the frontend's standard output, as it is the window's.
#include <cstdio>
#include <string>

#include "platform/pc/dos_line_ends.h"
#include "platform/platform.h"

void print_text(const char* text) {
  const std::string out = with_dos_line_ends(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

// The frontend ends a game by unloading it, never inside a frame.
bool stop_requested() { return false; }
