// The DOS console is the frontend's standard output, as it is the window's;
// the core's own messages go to the frontend's log, or to stderr without one.
#include <cstdio>

#include "platform/hosts/libretro/libretro_host.h"
#include "platform/machine/pc_host.h"

void host_print(Pc&, const std::string& text) {
  if (!libretro_host().console_heard) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void report(retro_log_level level, const std::string& text) {
  if (frontend().log) {
    frontend().log(level, "plasmaworm: %s\n", text.c_str());
    return;
  }
  std::fprintf(stderr, "plasmaworm: %s\n", text.c_str());
}
