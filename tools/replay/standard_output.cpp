/*
 * Flushes iostream, then stdio, and closes stdout even when a flush failed.
 */
#include "tools/replay/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

bool close_standard_output(std::string& error) {
  errno = 0;
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  // Saved now because fclose may change errno.
  const int cause = errno;
  const bool closed = std::fclose(stdout) == 0;
  if (written && closed) return true;
  // A cause saved before the close wins over the close's own.
  error = std::string("cannot write to standard output: ") +
          std::strerror(written || cause == 0 ? errno : cause);
  return false;
}
