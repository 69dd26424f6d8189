// The WebP's scratch file, where a recording for a pipe or a device waits
// until it is whole (the muxer patches its header last), and how its output
// was opened; scratch_file_posix.cpp and scratch_file_windows.cpp.
#pragma once

#include <cstdio>
#include <string>

// The folder for scratch files: $TMPDIR when it names a folder, else /tmp;
// on Windows the one GetTempPath names.
std::string scratch_folder();

// A file in the folder, read and written, that no name outlives: gone with
// the process however it ends. Null when none can be made.
std::FILE* unnamed_scratch_file(const std::string& folder);

// True when every write to the stream goes to its end (O_APPEND): it cannot
// be patched where it was written.
bool writes_append(std::FILE* file);
