/*
 * Wraps the dynamic loader: RTLD_NOW binds functions at load, so a missing one fails there, and
 * RTLD_LOCAL hides them from later libraries.
 */
#include <dlfcn.h>

#include "tests/libretro/core_library.h"

void* load_core_library(const std::string& path, std::string& why) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) why = dlerror();
  return library;
}

void* core_function(void* library, const char* name) { return dlsym(library, name); }

void unload_core_library(void* library) { dlclose(library); }
