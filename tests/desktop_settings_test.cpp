// The desktop program's options, settings file and window placement, apart
// from any window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/hosts/desktop/comforts/gamepad.h"
#include "platform/hosts/desktop/program/desktop_options.h"
#include "platform/hosts/desktop/program/settings_file.h"
#include "platform/hosts/desktop/program/window_fit.h"
#include "tests/test_files.h"

namespace {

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
      // Only alone do they answer; among other words they are the game's.
      {{"--help", "debug"}, DesktopRequest::Play, false, 0, 0, false, ""},
      {{"nomonster", "--version"}, DesktopRequest::Play, false, 0, 0, false, ""},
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
  };
  for (const Case& c : cases) {
    std::string name;
    for (const char* arg : c.args) name += std::string(arg) + " ";
    const DesktopCommandLine line = read(c.args);
    EXPECT_EQ(line.request, c.request) << name;
    EXPECT_EQ(line.error.empty(), c.request != DesktopRequest::Refuse) << name << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << name;
    if (c.request != DesktopRequest::Play) continue;
    EXPECT_EQ(line.options.fullscreen, c.fullscreen) << name;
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
  };
  for (const Case& c : cases) {
    const DesktopCommandLine line = read(c.args);
    EXPECT_EQ(line.request, c.request) << c.args[0];
    if (c.request != DesktopRequest::Play) continue;
    EXPECT_EQ(line.options.record.value_or(""), c.record) << c.args[0];
  }
}

TEST(DesktopOptions, UsageNamesEveryOption) {
  for (const char* option : {"--fullscreen", "--window", "--scale", "--integer-scaling", "--config",
                             "--record", "F12", "F9"}) {
    EXPECT_NE(std::string(desktop_usage()).find(option), std::string::npos) << option;
  }
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_test_folder("settings_test");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    std::system(("chmod -R u+w '" + dir_ + "'; rm -rf '" + dir_ + "'").c_str());
  }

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
  const DesktopSettings s = read(
      "[window]\nwidth = 800\nheight=600\nx = -20\ny = 40\nfullscreen = true\n"
      "[picture]\nscaling = integer\n[game]\npause_when_inactive = true\n"
      "; a comment\n# another\n[keys]\narrows_steer = true\n[screenshots]\nfolder = /tmp/shots\n");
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
  ASSERT_EQ(warnings_.size(), std::size(bad));
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_EQ(warnings_[i].rfind(path() + ":" + std::to_string(bad[i]) + ": ", 0), 0u)
        << warnings_[i];
    EXPECT_EQ(warnings_[i].find('\n'), std::string::npos);
  }
  ASSERT_TRUE(s.window);
  EXPECT_EQ(s.window->width, 640);
  EXPECT_EQ(s.window->height, 480);
  EXPECT_FALSE(s.place) << "x was bad, so the place is not whole";
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.scaling, PictureScaling::Smooth);
  EXPECT_FALSE(s.arrows_steer);
  EXPECT_TRUE(s.pause_when_inactive);
}

TEST_F(SettingsFile, AMissingFileIsNoSettingsAndNoWarning) {
  DesktopSettings settings;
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
  const std::string nested = dir_ + "/a/b/plasmaworm.conf";
  std::string error;
  ASSERT_TRUE(write_settings_file(nested, written, error)) << error;
  DesktopSettings back;
  read_settings_file(nested, back, [this](const std::string& w) { warnings_.push_back(w); });
  EXPECT_TRUE(warnings_.empty());
  EXPECT_EQ(settings_text(back), settings_text(written));
  EXPECT_EQ(back.window->width, 1000);
  EXPECT_EQ(back.place->x, -5);
}

TEST_F(SettingsFile, AReadOnlyFolderRefusesTheWriteAndKeepsTheOldFile) {
  write_file(path(), "[window]\nwidth = 800\nheight = 600\n");
  chmod(dir_.c_str(), 0555);
  if (access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: every folder is writable";
  DesktopSettings settings;
  settings.window = WindowSize{640, 480};
  std::string error;
  EXPECT_FALSE(write_settings_file(path(), settings, error));
  EXPECT_NE(error.find(path()), std::string::npos) << error;
  DesktopSettings kept;
  read_settings_file(path(), kept, [this](const std::string& w) { warnings_.push_back(w); });
  ASSERT_TRUE(kept.window);
  EXPECT_EQ(kept.window->width, 800);
}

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
  EXPECT_EQ(large.w, 1024);
  EXPECT_EQ(large.h, 570);
  EXPECT_EQ(large.x, 100);
}

TEST(PictureLayout, IntegerScalingShowsWholeMultiplesOfTheFourThreePicture) {
  struct Case {
    int width, height, picture_width;
  };
  for (const Case& c : {Case{960, 720, 960}, Case{1000, 750, 960}, Case{1279, 1000, 960},
                        Case{1280, 960, 1280}, Case{400, 300, 320}, Case{1920, 1080, 1280}}) {
    const PictureLayout layout = layout_picture(c.width, c.height, PictureScaling::Integer);
    EXPECT_EQ(layout.picture.w, c.picture_width) << c.width << "x" << c.height;
    EXPECT_EQ(layout.picture.h, c.picture_width * 3 / 4) << c.width << "x" << c.height;
    EXPECT_EQ(layout.picture.x, (c.width - c.picture_width) / 2);
    EXPECT_GE(layout.monitor.x, 0);
    EXPECT_GE(layout.monitor.y, 0);
    EXPECT_LE(layout.monitor.x + layout.monitor.w, c.width);
    EXPECT_LE(layout.monitor.y + layout.monitor.h, c.height);
  }
  // Smaller than one multiple: the smooth fit, as there is no whole one.
  const PictureLayout small = layout_picture(300, 200, PictureScaling::Integer);
  EXPECT_LE(small.monitor.w, 300);
  EXPECT_EQ(small.picture.w, layout_picture(300, 200).picture.w);
}

TEST(Gamepad, TheStickTakesADirectionPastHalfWayAndHoldsItWithoutChatter) {
  struct Case {
    int x, y;
    PadDirection held, now;
  };
  const PadDirection None, Up = PlayerMove::Up, Left = PlayerMove::Left, Right = PlayerMove::Right,
                           Down = PlayerMove::Down;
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
