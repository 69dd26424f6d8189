/*
 * Writes output under a temporary name and renames it over the final one. After a successful open
 * the caller writes through pending.file, then ends with a commit or a discard, each of which
 * closes the file.
 */
#include "platform/recording/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string reason(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

}  // namespace

bool open_pending_file(const std::string& path, PendingFile& pending, std::string& error) {
  std::vector<char> name(path.begin(), path.end());
  const std::string suffix = ".partial-XXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = reason("cannot write", path);
    return false;
  }
  // mkstemp makes the file private; the finished one gets the usual mode.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so the old one goes straight back. A mask of 022
  // makes the mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  pending.path = path;
  pending.temporary = name.data();
  pending.file = fdopen(fd, "wb");
  if (!pending.file) {
    // The reason is taken before close and unlink, which may change errno.
    error = reason("cannot write", path);
    close(fd);
    unlink(pending.temporary.c_str());
    return false;
  }
  return true;
}

bool commit_pending_file(PendingFile& pending, std::string& error) {
  // ferror catches an earlier write that failed even when this last flush succeeds.
  const bool written = std::fflush(pending.file) == 0 && !std::ferror(pending.file);
  const bool closed = std::fclose(pending.file) == 0;
  pending.file = nullptr;
  if (!written || !closed) {
    error = reason("writing failed for", pending.path);
  } else if (std::rename(pending.temporary.c_str(), pending.path.c_str()) != 0) {
    error = reason("cannot replace", pending.path);
  } else {
    return true;
  }
  unlink(pending.temporary.c_str());
  return false;
}

void discard_pending_file(PendingFile& pending) {
  if (pending.file) std::fclose(pending.file);
  pending.file = nullptr;
  if (!pending.temporary.empty()) unlink(pending.temporary.c_str());
}
