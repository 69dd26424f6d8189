// The core as a loaded library: dlopen on Linux (core_library_posix.cpp),
// LoadLibrary on Windows (core_library_windows.cpp).
#pragma once

#include <string>

// The library, loaded; null, with the loader's reason, when it cannot be.
void* load_core_library(const std::string& path, std::string& why);

// The named function of the library, or null.
void* core_function(void* library, const char* name);

void unload_core_library(void* library);
