// Files the tests write and read back, in a folder of the test's own.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

inline std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A new, empty folder in the system's temporary folder ($TMPDIR, else /tmp;
// on Windows the one GetTempPath names) whose name starts with name; empty
// if none could be made.
inline std::string make_test_folder(const std::string& name) {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return "";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char ending[16];
    std::snprintf(ending, sizeof ending, "_%08x", static_cast<unsigned>(random()));
    const std::filesystem::path folder = temporary / (name + ending);
    if (std::filesystem::create_directory(folder, error)) return folder.string();
  }
  return "";
}
