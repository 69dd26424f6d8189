#include <cstdio>
#include <string>

#include "platform/pc/dos_line_ends.h"
#include "platform/platform.h"

void print_text(const char* text) {
  const std::string out = with_dos_line_ends(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}
