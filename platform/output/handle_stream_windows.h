// A Windows file handle as a stdio stream of the C runtime, in binary: what
// is written is the bytes. Defined in output_file_windows.cpp.
#pragma once

#include <cstdio>

// Takes the handle over (closing it when no stream could be made); "wb" or
// "w+b".
std::FILE* stream_of_handle(void* handle, const char* mode);
