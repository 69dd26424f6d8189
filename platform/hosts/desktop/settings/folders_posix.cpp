#include "platform/hosts/desktop/settings/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

bool make_folders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    if (mkdir(folder.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? home : "";
}
