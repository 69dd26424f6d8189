// What both systems' outputs share; output_file_posix.cpp and
// output_file_windows.cpp open, commit and discard them.
#include "platform/output/output_file.h"

#include <sys/stat.h>

const char* kind_of_file(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a socket";
}

bool same_output(const OutputFile& a, const OutputFile& b) {
  return a.device == b.device && a.inode == b.inode && a.new_name == b.new_name;
}
