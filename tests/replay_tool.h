// plasmaworm-replay run as a program, in a folder of its own for its files.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_files.h"

struct ProcessResult {
  int status;
  std::string out, err;
};

// The program run with the arguments, standard input from the file given and
// standard output and error kept in dir.
inline ProcessResult run_program(const char* program, std::vector<std::string> args,
                                 const std::string& dir, const std::string& input = "/dev/null") {
  const std::string out = dir + "/out", err = dir + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(input.c_str(), "rb", stdin) || !freopen(out.c_str(), "wb", stdout) ||
        !freopen(err.c_str(), "wb", stderr)) {
      _exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, read_file(out), read_file(err)};
}

// The replay tool in a folder of its own, for the tests that build it in.
#ifdef REPLAY_PROGRAM
class ReplayTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_test_folder("replay_tool");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  ProcessResult run(std::vector<std::string> args, const std::string& input = "/dev/null") {
    return run_program(REPLAY_PROGRAM, std::move(args), dir_, input);
  }
  std::string dir_;
};
#endif
