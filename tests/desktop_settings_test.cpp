// The desktop program's options, settings file and window placement, apart
// from any window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/hosts/desktop/captures/capture_files.h"
#include "platform/hosts/desktop/comforts/gamepad.h"
#include "platform/hosts/desktop/program/desktop_options.h"
#include "platform/hosts/desktop/program/window_fit.h"
#include "platform/hosts/desktop/settings/folders.h"
#include "platform/hosts/desktop/settings/settings_file.h"
#include "tests/test_files.h"

namespace {

// The cases list only what follows the program's name; the name is put in front here, as argv has
// it. The vector is taken by value so that this leaves the case as it was. No null pointer follows
// the last argument, so the count alone marks the end.
DesktopCommandLine read(std::vector<const char*> args) {
  args.insert(args.begin(), "plasmaworm");
  return read_desktop_options(static_cast<int>(args.size()), args.data());
}

TEST(DesktopOptions, EachOptionAndItsValues) {
  struct Case {
    std::vector<const char*> args;
    DesktopRequest request;
    bool fullscreen;
    int width, height;  // 0: no size asked
    bool integer;
    const char* config;
  };
  // The sizes asked for with --scale are multiples of 320 x 240: 3 gives 960 x 720. Where --window
  // and --scale both stand, the later one counts, so 800x600 followed by --scale=2 gives 640 x
  // 480. 320x240 is still accepted and 319x240 is refused. Words that are no known option, even
  // "--other", do not stop play.
  const Case cases[] = {
      {{}, DesktopRequest::Play, false, 0, 0, false, ""},
      {{"debug", "nomonster", "--other"}, DesktopRequest::Play, false, 0, 0, false, ""},
      {{"--fullscreen"}, DesktopRequest::Play, true, 0, 0, false, ""},
      {{"--window", "800x600"}, DesktopRequest::Play, false, 800, 600, false, ""},
      {{"--window=320x240"}, DesktopRequest::Play, false, 320, 240, false, ""},
      {{"--scale", "3"}, DesktopRequest::Play, false, 960, 720, false, ""},
      {{"--window", "800x600", "--scale=2"}, DesktopRequest::Play, false, 640, 480, false, ""},
      {{"--integer-scaling", "debug"}, DesktopRequest::Play, false, 0, 0, true, ""},
      {{"--config", "my.conf"}, DesktopRequest::Play, false, 0, 0, false, "my.conf"},
      {{"--help"}, DesktopRequest::Help, false, 0, 0, false, ""},
      {{"--version"}, DesktopRequest::Version, false, 0, 0, false, ""},
      // Whatever else is given, they answer: the first of them.
      {{"--help", "debug"}, DesktopRequest::Help, false, 0, 0, false, ""},
      {{"nomonster", "--version"}, DesktopRequest::Version, false, 0, 0, false, ""},
      {{"--title-card", "--help"}, DesktopRequest::Help, false, 0, 0, false, ""},
      {{"--window", "0x0", "--version", "--help"}, DesktopRequest::Version, false, 0, 0, false, ""},
      {{"--window", "0x0"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--window", "319x240"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--window", "800"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--window", "800x600x2"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--window", "-800x600"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--window", "99999x600"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--window"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--scale", "abc"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--scale", "0"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--scale", "2.5"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--scale="}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      {{"--config="}, DesktopRequest::Refuse, false, 0, 0, false, ""},
      // Standard input or output is no settings file.
      {{"--config", "-"}, DesktopRequest::Refuse, false, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const char* arg : c.args) name += std::string(arg) + " ";
    const DesktopCommandLine line = read(c.args);
    EXPECT_EQ(line.request, c.request) << name;
    // An error text goes with Refuse and with nothing else: a refusal without words fails here,
    // and so does a Play, Help or Version that carries some.
    EXPECT_EQ(line.error.empty(), c.request != DesktopRequest::Refuse) << name << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << name;
    // For Help, Version and Refuse the remaining columns are filler, so the options are compared
    // for Play alone.
    if (c.request != DesktopRequest::Play) continue;
    EXPECT_EQ(line.options.fullscreen, c.fullscreen) << name;
    // No window asked is compared as 0, which cannot be mistaken for a real size because a 0x0
    // window is refused.
    EXPECT_EQ(line.options.window ? line.options.window->width : 0, c.width) << name;
    EXPECT_EQ(line.options.window ? line.options.window->height : 0, c.height) << name;
    EXPECT_EQ(line.options.scaling == PictureScaling::Integer, c.integer) << name;
    EXPECT_EQ(line.options.config.value_or(""), c.config) << name;
  }
}

// --record's file, wherever it stands among the other options and words.
TEST(DesktopOptions, RecordNamesItsFile) {
  struct Case {
    std::vector<const char*> args;
    DesktopRequest request;
    const char* record;
  };
  // The third case gives no --record at all and expects an empty name. An empty name given
  // outright, as in --record=, is refused, so the two cannot be confused.
  const Case cases[] = {
      {{"--record", "best.keys", "nomonster"}, DesktopRequest::Play, "best.keys"},
      {{"debug", "--record=a b.keys", "--fullscreen", "--window", "800x600", "x"},
       DesktopRequest::Play,
       "a b.keys"},
      {{"--config", "c.conf", "--scale=2", "--integer-scaling", "NoMonster", "--other"},
       DesktopRequest::Play,
       ""},
      {{"--record"}, DesktopRequest::Refuse, ""},
      {{"--record="}, DesktopRequest::Refuse, ""},
      {{"--record", "-"}, DesktopRequest::Refuse, ""},
      {{"--record=-", "debug"}, DesktopRequest::Refuse, ""},
  };
  for (const Case& c : cases) {
    const DesktopCommandLine line = read(c.args);
    // A failure is labelled with the first argument, so every case here needs at least one; an
    // empty list would be indexed past its end.
    EXPECT_EQ(line.request, c.request) << c.args[0];
    if (c.request != DesktopRequest::Play) continue;
    EXPECT_EQ(line.options.record.value_or(""), c.record) << c.args[0];
  }
}

TEST(DesktopOptions, UsageNamesEveryOption) {
  // F12 and F9 are keys, not options, but the usage text has to name them too.
  for (const char* option : {"--fullscreen", "--window", "--scale", "--integer-scaling", "--config",
                             "--record", "F12", "F9"}) {
    EXPECT_NE(std::string(desktop_usage()).find(option), std::string::npos) << option;
  }
}

// As root every file can be read and every folder written: a test of what
// the player cannot read or write runs again as nobody, through setpriv, from
// a copy of this program that nobody can run. True when this process is the
// one to check it.
bool as_unprivileged_user(const std::string& folder) {
  // This also ends the recursion: the copy started below runs as user 65534, comes through here
  // again, gets true and makes the checks itself.
  if (geteuid() != 0) return true;
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = folder + "/unprivileged_test", out = folder + "/unprivileged.out";
  // User 65534 needs to search this folder to reach the copy and start it.
  chmod(folder.c_str(), 0755);
  // The process number is written out because /proc/self would be cp itself inside the shell.
  // --clear-groups drops root's extra groups, which could still open files to the new user. The
  // filter picks just the calling test. The shell, still root, opens the output file, so the copy
  // needs no right to write in this folder.
  const std::string command = "cp /proc/" + std::to_string(getpid()) + "/exe '" + self +
                              "' && setpriv --reuid=65534 --regid=65534 --clear-groups '" + self +
                              "' --gtest_filter=" + test.test_suite_name() + "." + test.name() +
                              " > '" + out + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << read_file(out);
  // An exit status of 0 is not enough: a filter that matches no test, or a test that was skipped,
  // gives 0 as well. The summary has to count one passed test.
  EXPECT_NE(read_file(out).find("[  PASSED  ] 1 test."), std::string::npos)
      << "it did not run as nobody:\n"
      << read_file(out);
  // The checks have been made by the other process and their outcome is reported above, so the
  // caller has to return at once and not repeat them as root.
  return false;
}

// Gives each test a folder of its own and a list that gathers the warnings. The reader hands
// warnings to a callback, and the tests pass one that appends to warnings_.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_test_folder("settings_test");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    // A test may leave its folder at mode 0555, and rm cannot remove entries from a folder its
    // user may not write; the write permission is given back first.
    std::system(("chmod -R u+w '" + dir_ + "'; rm -rf '" + dir_ + "'").c_str());
  }

  // Writes the text to the settings path and reads it into fresh settings, with the warnings of an
  // earlier call cleared. Inside the fixture this name hides the free read above, which takes a
  // command line.
  DesktopSettings read(const std::string& text) {
    write_file(path(), text);
    DesktopSettings settings;
    warnings_.clear();
    read_settings_file(path(), settings, [this](const std::string& w) { warnings_.push_back(w); });
    return settings;
  }
  std::string path() const { return dir_ + "/plasmaworm.conf"; }

  std::string dir_;
  std::vector<std::string> warnings_;
};

TEST_F(SettingsFile, EveryNameIsRead) {
  // The spaces around = are optional, as in height=600, and a line that starts with ; or # is a
  // comment. The negative x is valid, since a window may stand left of the main display's origin.
  const DesktopSettings s = read(
      "[window]\nwidth = 800\nheight=600\nx = -20\ny = 40\nfullscreen = true\n"
      "[picture]\nscaling = integer\n[game]\npause_when_inactive = true\n"
      "; a comment\n# another\n[keys]\narrows_steer = true\n[screenshots]\nfolder = /tmp/shots\n");
  // The message after << is evaluated only when the check fails, and then there is at least one
  // warning to index.
  EXPECT_TRUE(warnings_.empty()) << warnings_[0];
  ASSERT_TRUE(s.window);
  EXPECT_EQ(s.window->width, 800);
  EXPECT_EQ(s.window->height, 600);
  ASSERT_TRUE(s.place);
  EXPECT_EQ(s.place->x, -20);
  EXPECT_EQ(s.place->y, 40);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.scaling, PictureScaling::Integer);
  EXPECT_TRUE(s.pause_when_inactive);
  EXPECT_TRUE(s.arrows_steer);
  EXPECT_EQ(s.screenshot_folder, "/tmp/shots");
}

// Each bad line: one warning naming the file and the line; the good lines
// around it still count.
TEST_F(SettingsFile, BadLinesWarnOnceEachAndTheRestCounts) {
  const DesktopSettings s = read(
      "[window]\n"                      // 1
      "width = 10\n"                    // 2: too small
      "fullscreen = maybe\n"            // 3
      "nonsense\n"                      // 4: no value
      "[picture\n"                      // 5: no ]
      "scaling = blurry\n"              // 6
      "[sound]\n"                       // 7
      "volume = 3\n"                    // 8: no such setting
      "[window]\n"                      // 9
      "height = 480\n"                  // 10
      "width = 640\n"                   // 11
      "x = 1.5\n"                       // 12
      "[keys]\n"                        // 13
      "arrows_steer = TRUE\n"           // 14: true and false only
      "[game]\n"                        // 15
      "pause_when_inactive = true\n"    // 16
      + std::string(300, 'a') + "\n");  // 17: far too long
  const int bad[] = {2, 3, 4, 5, 6, 8, 12, 14, 17};
  // The loop indexes the warnings by the entries of bad, so a different count has to end the test
  // here.
  ASSERT_EQ(warnings_.size(), std::size(bad));
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // warning begins with the path and line number.
    EXPECT_EQ(warnings_[i].rfind(path() + ":" + std::to_string(bad[i]) + ": ", 0), 0u)
        << warnings_[i];
    EXPECT_EQ(warnings_[i].find('\n'), std::string::npos);
  }
  ASSERT_TRUE(s.window);
  EXPECT_EQ(s.window->width, 640);
  EXPECT_EQ(s.window->height, 480);
  EXPECT_FALSE(s.place) << "x was bad, so the place is not whole";
  EXPECT_FALSE(s.fullscreen);
  // The refused "blurry" leaves the value the settings started with.
  EXPECT_EQ(s.scaling, PictureScaling::Smooth);
  EXPECT_FALSE(s.arrows_steer);
  EXPECT_TRUE(s.pause_when_inactive);
}

TEST_F(SettingsFile, AMissingFileIsNoSettingsAndNoWarning) {
  DesktopSettings settings;
  // The folder is missing as well as the file, as on a first start before anything was saved.
  read_settings_file(dir_ + "/none/plasmaworm.conf", settings,
                     [this](const std::string& w) { warnings_.push_back(w); });
  EXPECT_TRUE(warnings_.empty());
  EXPECT_FALSE(settings.window);
}

TEST_F(SettingsFile, WrittenSettingsReadBackTheSame) {
  DesktopSettings written;
  written.window = WindowSize{1000, 700};
  written.place = WindowPlace{-5, 30};
  written.fullscreen = true;
  written.scaling = PictureScaling::Integer;
  written.arrows_steer = true;
  written.screenshot_folder = "/somewhere/else";
  // Neither a nor b exists yet, so the write has to make both folders.
  const std::string nested = dir_ + "/a/b/plasmaworm.conf";
  std::string error;
  // The empty second argument stands for a file that was never read: there are no old lines to
  // keep and the text is made from the settings alone.
  ASSERT_TRUE(write_settings_file(nested, {}, written, error)) << error;
  DesktopSettings back;
  read_settings_file(nested, back, [this](const std::string& w) { warnings_.push_back(w); });
  EXPECT_TRUE(warnings_.empty());
  // Comparing the two texts covers every setting the text holds. A value missing from both would
  // go unnoticed, so a size and a negative position are also checked directly.
  EXPECT_EQ(settings_text(back), settings_text(written));
  EXPECT_EQ(back.window->width, 1000);
  EXPECT_EQ(back.place->x, -5);
}

TEST_F(SettingsFile, AReadOnlyFolderRefusesTheWriteAndKeepsTheOldFile) {
  if (!as_unprivileged_user(dir_)) return;
  write_file(path(), "[window]\nwidth = 800\nheight = 600\n");
  // Only the folder's mode changes, not the file's, so the refusal has to come from the folder.
  // This is why the test cannot run as root, whom the mode would not stop.
  chmod(dir_.c_str(), 0555);
  ASSERT_NE(access(dir_.c_str(), W_OK), 0) << "the folder is still writable";
  DesktopSettings settings;
  // A size other than the file's 800 x 600, so that the width read back tells whether the old file
  // survived.
  settings.window = WindowSize{640, 480};
  std::string error;
  EXPECT_FALSE(write_settings_file(path(), {}, settings, error));
  EXPECT_NE(error.find(path()), std::string::npos) << error;
  DesktopSettings kept;
  read_settings_file(path(), kept, [this](const std::string& w) { warnings_.push_back(w); });
  ASSERT_TRUE(kept.window);
  EXPECT_EQ(kept.window->width, 800);
}

// What the file held, read and then written back with the window remembered
// at 800 x 600 at 40, 60: only a file read whole whose every line is a
// setting, a comment or a heading is written, and then only the window's
// lines change; every other line stays as it stood.
TEST_F(SettingsFile, OnlyASettingsFileReadWholeIsWrittenAndOnlyItsWindowLinesChange) {
  if (!as_unprivileged_user(dir_)) return;
  // A million bytes stay below the 1 MiB limit of 1048576, so the file is read and judged by its
  // lines, not refused for its size.
  std::string binary(1000000, '\0');
  unsigned seed = 94355;
  // The fixed seed gives the same bytes on every run. The unsigned arithmetic wraps by definition,
  // and the byte is taken from bit 16 upwards because the low bits of such a generator repeat
  // after short cycles.
  for (char& byte : binary) byte = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
  const std::string window_lines = "[window]\nwidth = 800\nheight = 600\nx = 40\ny = 60\n";
  struct Case {
    const char* what;
    std::string text;
    mode_t mode;
    std::vector<std::string> warnings;  // what each warning says, in order
    const char* kept_because;           // nullptr: written, as written
    std::string written;
    std::string folder;  // the screenshot folder read
  };
  // A warning alone does not stop the write. "[sound] volume" is unknown but has the form of a
  // setting, and "height =" merely lacks its value; both files are written. Old values are
  // replaced where they stand, with the comment after them kept, and missing window lines go after
  // the section's last one, before the blank line. Without a [window] section one is added at the
  // end. The binary file shows the cap: ten warnings, then one for all the rest. An empty warning
  // text matches any.
  const Case cases[] = {
      {"unreadable",
       "[keys]\narrows_steer = true\n[screenshots]\nfolder = /x/pics\n",
       0200,
       {"cannot read it (Permission denied); not used"},
       "could not be read",
       "",
       ""},
      {"read-only", window_lines, 0444, {}, "is read-only", "", ""},
      {"binary",
       binary,
       0644,
       {"", "", "", "", "", "", "", "", "", "", "more lines ignored as well"},
       "has lines that are not settings",
       "",
       ""},
      {"another file's lines",
       "root:x:0:0:root:/root:/bin/bash\nnobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/"
       "nologin\n",
       0644,
       {":1: 'root' stands before any [section]", ":2: 'nobody' stands before any [section]"},
       "has lines that are not settings (line 1 first)",
       "",
       ""},
      {"unknown sections",
       "# mine\n[sound]\nvolume = 3\n\n[window]\nwidth = 640\nheight = 480\n\n[keys]\n"
       "arrows_steer = true\n",
       0644,
       {":3: no setting '[sound] volume'"},
       nullptr,
       "# mine\n[sound]\nvolume = 3\n\n[window]\nwidth = 800\nheight = 600\nx = 40\ny = 60\n"
       "fullscreen = false\n\n[keys]\narrows_steer = true\n",
       ""},
      {"inline comments",
       "[window]\nwidth = 640 ; as I like it\nfullscreen=true\t; mostly\nheight =\n\n"
       "[screenshots] ; mine\nfolder = /x/my pics ; here\n",
       0644,
       {":4: [window] height wants a height"},
       nullptr,
       "[window]\nwidth = 800 ; as I like it\nfullscreen=false\t; mostly\nheight = 600\nx = 40\n"
       "y = 60\n\n[screenshots] ; mine\nfolder = /x/my pics ; here\n",
       "/x/my pics"},
      {"no window settings yet, no last line end",
       "[keys]\narrows_steer = true",
       0644,
       {},
       nullptr,
       "[keys]\narrows_steer = true\n\n[window]\nwidth = 800\nheight = 600\nx = 40\ny = 60\n"
       "fullscreen = false\n",
       ""},
      {"a byte order mark and DOS line ends",
       "\xEF\xBB\xBF[window]\r\n\r\n[keys]\r\narrows_steer = true\r\n",
       0644,
       {},
       nullptr,
       "\xEF\xBB\xBF[window]\r\nwidth = 800\r\nheight = 600\r\nx = 40\r\ny = 60\r\n"
       "fullscreen = false\r\n\r\n[keys]\r\narrows_steer = true\r\n",
       ""},
      {"a NUL",
       std::string("[screenshots]\nfolder = /x/pi\0cs\n", 30),
       0644,
       {":2: a control character '\\x00'; line ignored"},
       "has lines that are not settings (line 2 first)",
       "",
       ""},
      {"control bytes",
       "[screenshots]\nfolder = /x/\x1b]0;owned\x07\n[keys]\narrows_steer = \x9b"
       "31m\n",
       0644,
       {":2: a control character '\\x1b'; line ignored",
        ":4: [keys] arrows_steer wants true or false, not '\\x9b31m'"},
       "has lines that are not settings (line 2 first)",
       "",
       ""},
      {"another player's home",
       "[screenshots]\nfolder = ~bob/pics\n",
       0644,
       {":2: [screenshots] folder wants a folder"},
       nullptr,
       "[screenshots]\nfolder = ~bob/pics\n\n" + window_lines + "fullscreen = false\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with a new file. Removing the old one depends on the folder's permissions,
    // not on the mode an earlier case gave the file.
    unlink(path().c_str());
    write_file(path(), c.text);
    chmod(path().c_str(), c.mode);
    DesktopSettings settings;
    warnings_.clear();
    const SettingsFileText file = read_settings_file(
        path(), settings, [this](const std::string& w) { warnings_.push_back(w); });
    // Even the unreadable file is not refused in this sense: it costs a warning, the settings stay
    // at their defaults, and only the later write is turned down.
    EXPECT_EQ(file.refused, "");
    EXPECT_EQ(settings.screenshot_folder, c.folder);
    ASSERT_EQ(warnings_.size(), c.warnings.size()) << (warnings_.empty() ? "" : warnings_[0]);
    for (std::size_t i = 0; i < warnings_.size(); ++i) {
      EXPECT_EQ(warnings_[i].rfind(path() + ":", 0), 0u) << warnings_[i];
      EXPECT_NE(warnings_[i].find(c.warnings[i]), std::string::npos) << warnings_[i];
      // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
      // it is unsigned they fail the second. File content quoted in a warning therefore has to be
      // escaped, as \x9b is.
      for (const char byte : warnings_[i])
        EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "a raw byte in " << warnings_[i];
    }
    settings.window = WindowSize{800, 600};
    settings.place = WindowPlace{40, 60};
    settings.fullscreen = false;
    std::string error;
    // The write gets what the read returned, and from it knows whether the file was read whole and
    // which lines to keep.
    const bool written = write_settings_file(path(), file, settings, error);
    // The unreadable case has mode 0200, so the file needs its read permission back before its
    // content can be compared.
    chmod(path().c_str(), 0644);
    EXPECT_EQ(written, c.kept_because == nullptr) << error;
    if (c.kept_because) {
      EXPECT_EQ(error.rfind("'" + path() + "' ", 0), 0u) << error;
      EXPECT_NE(error.find(c.kept_because), std::string::npos) << error;
      EXPECT_EQ(read_file(path()), c.text) << "the file was changed";
    } else {
      EXPECT_EQ(read_file(path()), c.written);
    }
  }
}

// A symlink to the settings is followed: the file it leads to is written in
// its own place, and the link stays.
TEST_F(SettingsFile, ASymlinkedFileIsWrittenWhereItLeads) {
  const std::string target = dir_ + "/kept.conf";
  write_file(target, "[window]\nwidth = 640\nheight = 480\n");
  // A relative target is resolved from the link's own folder, so this leads to kept.conf beside
  // it, wherever the tests run.
  ASSERT_EQ(symlink("kept.conf", path().c_str()), 0);
  DesktopSettings settings;
  const SettingsFileText file = read_settings_file(path(), settings, [](const std::string&) {});
  settings.window = WindowSize{800, 600};
  std::string error;
  ASSERT_TRUE(write_settings_file(path(), file, settings, error)) << error;
  struct stat link {};
  // lstat looks at the link itself; stat would follow it and could not show whether the link was
  // replaced by a plain file.
  ASSERT_EQ(lstat(path().c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  // No place was set, so no x and y lines appear, while fullscreen is added with its value.
  EXPECT_EQ(read_file(target), "[window]\nwidth = 800\nheight = 600\nfullscreen = false\n");
}

// What is no settings file is refused at once, without reading on: the
// program ends before its window with these words.
TEST_F(SettingsFile, WhatIsNoFileOrTooLongIsRefusedAtOnce) {
  // Opening a FIFO that has no writer can block, and /dev/zero never ends, so what kind of file it
  // is has to be settled before any reading.
  const std::string fifo = dir_ + "/fifo", large = dir_ + "/large.conf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit, and nothing but blank lines, so that the size is the sole reason to
  // refuse it.
  write_file(large, std::string(LargestSettingsFile + 1, '\n'));
  const std::pair<std::string, const char*> cases[] = {
      {fifo, "a FIFO"},
      {"/dev/zero", "a device"},
      {dir_, "a folder"},
      {large, "larger than 1 MiB"},
  };
  for (const auto& [name, why] : cases) {
    const auto start = std::chrono::steady_clock::now();
    DesktopSettings settings;
    warnings_.clear();
    const SettingsFileText file = read_settings_file(
        name, settings, [this](const std::string& w) { warnings_.push_back(w); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << name;
    EXPECT_EQ(file.refused.rfind(name + ": ", 0), 0u) << file.refused;
    EXPECT_NE(file.refused.find(why), std::string::npos) << file.refused;
    EXPECT_TRUE(warnings_.empty()) << warnings_[0];
    std::string error;
    // The refusal travels in the value that was read: handing it back to the writer has to fail
    // too.
    EXPECT_FALSE(write_settings_file(name, file, settings, error)) << name;
  }
}

// The home folder only as HOME names an absolute one: ~ at the start of the
// screenshot folder is it, and without it nothing that needs it is used.
TEST(HomeFolder, TildeIsHomeAndWithoutAnAbsoluteHomeNothingNeedsIt) {
  struct Case {
    const char* home;  // nullptr: unset
    const char* pictures;
    const char* config;
    const char* folder;
    const char* captures;
    const char* settings;
  };
  // A relative XDG value counts as unset: "c" falls back to /h/.config. A ~ is replaced only at
  // the start, so /abs/~ stays as it is. A folder of ~/pics without a home gives nothing, even
  // with /p set: a folder the player chose is not swapped for another. Absolute XDG folders work
  // without any home.
  const Case cases[] = {
      {"/h", nullptr, nullptr, "", "/h/Pictures/plasmaworm",
       "/h/.config/plasmaworm/plasmaworm.conf"},
      {"/h", "/p", "/c", "", "/p/plasmaworm", "/c/plasmaworm/plasmaworm.conf"},
      {"/h", "/p", "c", "~/my pics", "/h/my pics", "/h/.config/plasmaworm/plasmaworm.conf"},
      {"/h", nullptr, nullptr, "~", "/h", "/h/.config/plasmaworm/plasmaworm.conf"},
      {"/h", nullptr, nullptr, "/abs/~", "/abs/~", "/h/.config/plasmaworm/plasmaworm.conf"},
      {nullptr, nullptr, nullptr, "", "", ""},
      {"", nullptr, nullptr, "", "", ""},
      {"rel", "pics", "conf", "", "", ""},
      {nullptr, nullptr, nullptr, "~/pics", "", ""},
      {nullptr, "/p", "/c", "~/pics", "", "/c/plasmaworm/plasmaworm.conf"},
      {nullptr, "/p", "/c", "", "/p/plasmaworm", "/c/plasmaworm/plasmaworm.conf"},
  };
  // setenv needs a string, so nullptr means removing the variable; unset and empty are separate
  // cases. Every case sets all three variables, so nothing carries over from the one before.
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "(unset)") + " folder=" + c.folder);
    set("HOME", c.home);
    set("XDG_PICTURES_DIR", c.pictures);
    set("XDG_CONFIG_HOME", c.config);
    DesktopSettings settings;
    settings.screenshot_folder = c.folder;
    const std::string folder = capture_folder(settings);
    EXPECT_EQ(folder, c.captures);
    std::string error;
    if (folder.empty()) {
      // An empty folder must not turn into a path at the file system's root or in the current
      // folder; the error names HOME, so the player knows what is missing.
      EXPECT_EQ(new_capture_path(folder, "png", error), "");
      EXPECT_NE(error.find("HOME"), std::string::npos) << error;
    }
    std::string why;
    EXPECT_EQ(default_settings_path(why), c.settings);
    // The reason is filled in exactly when there is no path.
    EXPECT_EQ(why.empty(), c.settings[0] != '\0') << why;
  }
}

// The multiples are of 320 x 240, and the tighter side decides. For 1920 x 1080, 90% of the height
// is 972, so four times 240 fits and gives 1280 x 960; at a height of 1040 it is 936, which leaves
// three times, 960 x 720. A 300 x 200 display still gets 320 x 240, the smallest size.
TEST(WindowFit, DefaultIsTheLargestMultipleWithinNinetyPercent) {
  struct Case {
    int width, height, window_width, window_height;
  };
  for (const Case& c :
       {Case{1024, 600, 640, 480}, Case{1280, 1024, 960, 720}, Case{1920, 1080, 1280, 960},
        Case{1920, 1040, 960, 720}, Case{3840, 2160, 2560, 1920}, Case{2560, 1440, 1600, 1200},
        Case{640, 480, 320, 240}, Case{300, 200, 320, 240}}) {
    const WindowSize size = default_window_size({0, 0, c.width, c.height});
    EXPECT_EQ(size.width, c.window_width) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.window_height) << c.width << "x" << c.height;
  }
}

TEST(WindowFit, TheWindowLiesWhollyOnTheDisplay) {
  // The origin is not 0,0, so a result that forgets to add it shows up at once. The area ends at x
  // 1124 and y 600.
  const Rect usable{100, 30, 1024, 570};  // a second display, below a panel
  const Rect centred = fit_window(usable, std::nullopt, std::nullopt);
  EXPECT_EQ(centred.w, 640);
  EXPECT_EQ(centred.x, 100 + (1024 - 640) / 2);
  EXPECT_EQ(centred.y, 30 + (570 - 480) / 2);
  const Rect placed = fit_window(usable, WindowSize{800, 500}, WindowPlace{150, 40});
  EXPECT_EQ(placed.x, 150);
  EXPECT_EQ(placed.y, 40);
  // Off the display's edge, or larger than it: back on it.
  const Rect off = fit_window(usable, WindowSize{800, 500}, WindowPlace{900, 40});
  EXPECT_EQ(off.x, 100 + (1024 - 800) / 2);
  const Rect large = fit_window(usable, WindowSize{3000, 2000}, std::nullopt);
  // Both sides are cut to the usable area, which leaves no room to centre in, so x is the area's
  // own left edge.
  EXPECT_EQ(large.w, 1024);
  EXPECT_EQ(large.h, 570);
  EXPECT_EQ(large.x, 100);
}

TEST(PictureLayout, IntegerScalingShowsWholeMultiplesOfTheFourThreePicture) {
  struct Case {
    int width, height, picture_width;
  };
  // 1279 x 1000 is one pixel too narrow for four times 320 and falls back to 960. 1920 x 1080 is
  // limited by its height: five times 240 would need 1200, so the picture is 1280 wide.
  for (const Case& c : {Case{960, 720, 960}, Case{1000, 750, 960}, Case{1279, 1000, 960},
                        Case{1280, 960, 1280}, Case{400, 300, 320}, Case{1920, 1080, 1280}}) {
    const PictureLayout layout = layout_picture(c.width, c.height, PictureScaling::Integer);
    EXPECT_EQ(layout.picture.w, c.picture_width) << c.width << "x" << c.height;
    // The expected widths are all multiples of 320, so three quarters of them is exact.
    EXPECT_EQ(layout.picture.h, c.picture_width * 3 / 4) << c.width << "x" << c.height;
    EXPECT_EQ(layout.picture.x, (c.width - c.picture_width) / 2);
    // The monitor's rectangle has to stay inside the window as well, even at 960 x 720, where the
    // picture alone fills it.
    EXPECT_GE(layout.monitor.x, 0);
    EXPECT_GE(layout.monitor.y, 0);
    EXPECT_LE(layout.monitor.x + layout.monitor.w, c.width);
    EXPECT_LE(layout.monitor.y + layout.monitor.h, c.height);
  }
  // Smaller than one multiple: the smooth fit, as there is no whole one.
  const PictureLayout small = layout_picture(300, 200, PictureScaling::Integer);
  EXPECT_LE(small.monitor.w, 300);
  // The call without a scaling gives the fit to compare with.
  EXPECT_EQ(small.picture.w, layout_picture(300, 200).picture.w);
}

TEST(Gamepad, TheStickTakesADirectionPastHalfWayAndHoldsItWithoutChatter) {
  struct Case {
    int x, y;
    PadDirection held, now;
  };
  // A PadDirection made without a value is no direction at all, the stick at rest.
  const PadDirection None, Up = PlayerMove::Up, Left = PlayerMove::Left, Right = PlayerMove::Right,
                           Down = PlayerMove::Down;
  // Taking a direction needs more than holding it: 10000 does not start Right but keeps it, and
  // 6000 lets it go. On a diagonal the held direction stays until the other axis is clearly
  // larger: with Right held at x 20000, y 22000 changes nothing and 26000 turns to Down. With
  // nothing held, the larger axis wins at once. Positive y is down. The pair -32768, 32767 tries
  // both ends of the range.
  const Case cases[] = {
      {0, 0, None, None},          {10000, 0, None, None},     {20000, 0, None, Right},
      {-20000, 0, None, Left},     {0, -20000, None, Up},      {0, 20000, None, Down},
      {10000, 0, Right, Right},    {6000, 0, Right, None},     {20000, 22000, Right, Right},
      {20000, 26000, Right, Down}, {20000, 22000, None, Down}, {-32768, 32767, Left, Left},
      {5000, -30000, Right, Up},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stick_direction(c.x, c.y, c.held), c.now) << c.x << "," << c.y;
  }
}

}  // namespace
