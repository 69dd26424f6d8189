// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdlib>

#include "platform/hosts/desktop/settings/folders.h"

namespace {

// With a length of -1 the size counts the ending NUL: 1 is an empty string and 0 a failure, and
// both give "".
std::string utf8(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string text(static_cast<std::size_t>(size - 1), '\0');
  // Writes size bytes into size - 1 characters: the last is the NUL, which lands on the string's
  // own terminator.
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

std::string known_folder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = utf8(path);
  // Freed whether or not the call succeeded; a null path is passed over.
  CoTaskMemFree(path);
  return folder;
}

// C:\... or \\server\share\...
bool absolute(const std::string& path) {
  // C:name, with no separator at 2, is relative to the drive's current folder and does not count;
  // nor does the empty string of a failed lookup.
  return (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
         path.starts_with("\\\\");
}

}  // namespace

bool make_folders(const std::string& folder) {
  // Past the drive's root or the share's name: those are never made.
  std::size_t from = folder.starts_with("\\\\") ? folder.find_first_of("\\/", 2) : 2;
  // In C:\a\b the search from 3 finds the separator at 4, so C:\a is made first and the whole path
  // last.
  if (from != std::string::npos) from = folder.find_first_of("\\/", from + 1);
  for (std::size_t slash = from;; slash = folder.find_first_of("\\/", slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      // CreateDirectoryA reports through GetLastError, while callers read errno: a denied access
      // becomes EACCES, any other failure ENOENT.
      errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

std::string home_folder() {
  const std::string home = known_folder(FOLDERID_Profile);
  return absolute(home) ? home : "";
}

const char* const SettingsPlaceInHelp = "%APPDATA%\\plasmaworm\\plasmaworm.conf";

std::string default_settings_path(std::string& why) {
  const std::string data = known_folder(FOLDERID_RoamingAppData);
  if (absolute(data)) return data + "\\plasmaworm\\plasmaworm.conf";
  why = "Windows names no application data folder: no settings file is read or written";
  return "";
}

std::string default_pictures_folder() {
  const std::string pictures = known_folder(FOLDERID_Pictures);
  return absolute(pictures) ? pictures + "\\plasmaworm" : "";
}

std::string joined_path(const std::string& folder, const std::string& name) {
  return folder + "\\" + name;
}

int open_to_read(const std::string& path) {
  // Without _O_BINARY the C runtime would turn CR LF into LF and take a Ctrl+Z as the end of the
  // file.
  return _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
