// windows.h before the headers that build on it.
#include <windows.h>

#include "tests/libretro/core_library.h"

void* load_core_library(const std::string& path, std::string& why) {
  // The A form reads the path in the ANSI code page, whatever UNICODE says.
  const HMODULE library = LoadLibraryA(path.c_str());
  if (!library) why = "LoadLibrary failed with error " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(library);
}

void* core_function(void* library, const char* name) {
  // A function pointer becomes void* only by reinterpret_cast; the handle, an object pointer,
  // needs just static_cast.
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void unload_core_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
