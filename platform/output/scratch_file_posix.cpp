#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/output/scratch_file.h"

std::string scratch_folder() {
  const char* named = std::getenv("TMPDIR");
  return named && named[0] == '/' ? named : "/tmp";
}

// Where the file system has no unnamed files, one whose name is removed at
// once.
std::FILE* unnamed_scratch_file(const std::string& folder) {
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EOPNOTSUPP) {
    std::string name = folder + "/.pw-webp-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
  }
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "w+b");
  if (!file) close(fd);
  return file;
}

bool writes_append(std::FILE* file) { return (fcntl(fileno(file), F_GETFL) & O_APPEND) != 0; }
