// windows.h before the headers that build on it.
#include <windows.h>

#include "platform/output/handle_stream_windows.h"
#include "platform/output/scratch_file.h"

std::string scratch_folder() {
  char folder[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof folder, folder);
  return length > 0 && length <= MAX_PATH ? std::string(folder, length) : ".";
}

// FILE_FLAG_DELETE_ON_CLOSE: Windows takes the file away when its last
// handle closes, the process's end included.
std::FILE* unnamed_scratch_file(const std::string& folder) {
  char name[MAX_PATH];
  if (!GetTempFileNameA(folder.c_str(), "pw", 0, name)) return nullptr;
  const HANDLE handle = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileA(name);
    return nullptr;
  }
  return stream_of_handle(handle, "w+b");
}

// A stream of the C runtime's own opened to append says so in its mode;
// Windows' handles keep no such flag where the runtime could see it, and a
// shell's >> only places the handle at the end.
bool writes_append(std::FILE*) { return false; }
