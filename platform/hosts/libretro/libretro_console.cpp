// The DOS console is the frontend's standard output, as it is the window's.
#include <cstdio>

#include "platform/machine/pc_host.h"

void host_print(Pc&, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
