// plasmaworm-replay run as a program, in a folder of its own for its files.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProcessResult {
  int status;
  std::string out, err;
};

inline std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ReplayTool : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/replay_tool_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  ProcessResult run(std::vector<std::string> args, const std::string& input = "/dev/null") {
    const std::string out = dir_ + "/out", err = dir_ + "/err";
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen(input.c_str(), "rb", stdin) || !freopen(out.c_str(), "wb", stdout) ||
          !freopen(err.c_str(), "wb", stderr)) {
        _exit(126);
      }
      std::vector<char*> argv{const_cast<char*>(REPLAY_PROGRAM)};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(REPLAY_PROGRAM, argv.data());
      _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, read_file(out), read_file(err)};
  }

  std::string dir_;
};
