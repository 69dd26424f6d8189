// Output files written beside their final name and put in place only when
// complete, so that a failed run never leaves half a picture behind.
#pragma once

#include <cstdio>
#include <string>

struct PendingFile {
  std::string path;       // where it goes in the end
  std::string temporary;  // where it is written meanwhile, in the same folder
  std::FILE* file = nullptr;
};

// Creates the temporary file; false, with the reason, when the folder cannot
// be written.
bool open_pending_file(const std::string& path, PendingFile& pending, std::string& error);

// Flushes and closes the file and renames it into place, replacing what was
// there; on any failure removes it and says why.
bool commit_pending_file(PendingFile& pending, std::string& error);

// Closes and removes the temporary file.
void discard_pending_file(PendingFile& pending);
