// Files the tests write and read back, in a folder of the test's own.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A new, empty folder under /tmp whose name starts with name; empty if none
// could be made.
inline std::string make_test_folder(const std::string& name) {
  std::string pattern = "/tmp/" + name + "_XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}
