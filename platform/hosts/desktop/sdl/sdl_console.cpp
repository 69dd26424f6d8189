#include <cstdio>
#include <string>

#include "platform/hosts/desktop/sdl/sdl_host.h"
#include "platform/pc/dos_line_ends.h"
#include "platform/platform.h"

// To standard output, and onto the text screen, which the host shows after
// the game when its window stays for the cards.
void print_text(const char* text) {
  const std::string out = with_dos_line_ends(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  write_teletype(sdl_host().text, out);
}
