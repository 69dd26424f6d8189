// The desktop program's first moments, before any window: --help and
// --version answer whatever else is given; a settings file is never the file
// a game is kept in; names and values are quoted with their control bytes
// escaped. None of this needs a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/replay_tool.h"

namespace {

// Each test runs the real program as a child process and judges it by its exit status, stdout and
// stderr. SetUp makes a fresh folder and points the settings path into it, run() starts the
// program there, and TearDown deletes it all. The environment changes are made in the test process
// itself and are not undone afterwards.
class DesktopRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_test_folder("desktop_refusals");
    // With an empty name, paths built from dir_ would begin at the root, such as /config; a fatal
    // failure here keeps the test body from running.
    ASSERT_FALSE(dir_.empty());
    // Whatever display the tests run under, none is reached.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  ProcessResult run(std::vector<std::string> args) {
    return run_program(PLASMAWORM_PROGRAM, std::move(args), dir_);
  }
  std::string dir_;
};

TEST_F(DesktopRefusals, HelpAndVersionAnswerWhateverElseIsGiven) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--title-card", "--help"},
                                               {"nomonster", "--help", "--version"},
                                               {"--window", "0x0", "--help"},
                                               {"--help", "--record", "-"}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // rfind from position 0 can match only at the very start, so this checks the prefix.
    EXPECT_EQ(r.out.rfind("Usage: plasmaworm", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
  const ProcessResult r = run({"--title-card", "debug", "--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("plasmaworm ", 0), 0u) << r.out;
}

TEST_F(DesktopRefusals, TheSettingsAreNeverTheKeptGame) {
  const std::string settings = "[window]\nfullscreen = false\n";
  const std::string mine = dir_ + "/my.conf", usual = dir_ + "/config/plasmaworm/plasmaworm.conf";
  std::filesystem::create_directories(dir_ + "/config/plasmaworm");
  // The link's target is relative to its own folder, so link.conf leads to my.conf, which the loop
  // below writes before each run.
  std::filesystem::create_symlink("my.conf", dir_ + "/link.conf");
  // In turn: the same path twice, the same file through a link, the default settings file with no
  // --config, and a file that does not exist yet.
  const std::vector<std::vector<std::string>> cases = {
      {"--config", mine, "--record", mine},
      {"--record", mine, "--config", dir_ + "/link.conf"},
      {"--record", usual},
      {"--config", dir_ + "/new.conf", "--record", dir_ + "/new.conf"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[1]);
    write_file(mine, settings);
    write_file(usual, settings);
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("cannot keep the game in '"), std::string::npos) << r.err;
    // The first line feed is the last character, so the message is one line. Empty text would pass
    // too (npos on both sides), but the check above rules it out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(read_file(mine), settings);
    EXPECT_EQ(read_file(usual), settings);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/new.conf"));
  }
}

TEST_F(DesktopRefusals, NamesAndValuesInMessagesAreEscaped) {
  // A terminal's set-title sequence: ESC opens it and BEL ends it.
  const std::string title = "\x1b]0;owned\x07";
  const std::vector<std::vector<std::string>> cases = {
      {"--window", title},
      {"--scale", title},
      {"--record", dir_ + "/" + title + "/x"},
      {"--config", dir_ + "/" + title + "/x", "--record", dir_ + "/" + title + "/x"}};
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[0]);
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err.find_first_of(std::string("\x1b\x07", 2)), std::string::npos) << r.err;
    // The doubled backslashes look for the escape spelled out, four printable characters for each
    // control byte.
    EXPECT_NE(r.err.find("\\x1b]0;owned\\x07"), std::string::npos) << r.err;
  }
}

}  // namespace
