// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/output/standard_streams.h"

namespace {

bool has_handle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool ready_standard_streams() {
  bool seen = has_handle(STD_OUTPUT_HANDLE);
  // A GUI program gets no console of its own; the one it was started from
  // is its parent's, there to be attached to.
  if (!seen && AttachConsole(ATTACH_PARENT_PROCESS)) {
    seen = std::freopen("CONOUT$", "w", stdout) != nullptr;
    if (!has_handle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  return seen;
}
