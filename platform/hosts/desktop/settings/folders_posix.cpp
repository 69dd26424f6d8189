/*
 * Builds the settings and pictures paths from XDG variables, which count only when they start with
 * a slash, falling back on the home folder and then on an empty string, and wraps the POSIX calls
 * that make folders and open files.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/hosts/desktop/settings/folders.h"

bool make_folders(const std::string& folder) {
  // From 1, as nothing stands before a leading slash: /a/b makes /a, then, with slash at npos, the
  // whole path.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    if (mkdir(folder.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? home : "";
}

const char* const SettingsPlaceInHelp = "$XDG_CONFIG_HOME/plasmaworm/plasmaworm.conf";

std::string default_settings_path(std::string& why) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/plasmaworm/plasmaworm.conf";
  const std::string home = home_folder();
  if (!home.empty()) return home + "/.config/plasmaworm/plasmaworm.conf";
  why =
      "neither XDG_CONFIG_HOME nor HOME names an absolute folder: no settings file is read or written";
  return "";
}

std::string default_pictures_folder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && pictures[0] == '/') return std::string(pictures) + "/plasmaworm";
  const std::string home = home_folder();
  return home.empty() ? "" : home + "/Pictures/plasmaworm";
}

std::string joined_path(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

int open_to_read(const std::string& path) {
  // O_CLOEXEC keeps the descriptor out of any program started by exec.
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
