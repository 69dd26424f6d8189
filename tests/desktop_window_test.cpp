// The desktop program around the game, in a real window on Xvfb: its options
// and settings file as the window's real size and state, the window it
// remembers, its default on small and large screens, gamepads, pausing while
// away, and the window or the display taken away.
#include "tests/desktop_session.h"

namespace {

using namespace desktop;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DesktopWindow : public DesktopGame {
 protected:
  void write_settings(const std::string& text) {
    std::system(("mkdir -p '" + config_home() + "/plasmaworm'").c_str());
    write_file(settings_path(), text);
  }
  WindowGeometry geometry(Window window) { return window_geometry(x_, window); }
  // Ends the game by its close button and checks it ended in order, with
  // these lines on stderr.
  void close_and_expect_end(Window window, const std::vector<std::string>& stderr_starts = {}) {
    close_window(window);
    const std::optional<int> status = game_exit(5s);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(out(), Credit);
    const std::vector<std::string> lines = lines_of(err());
    ASSERT_EQ(lines.size(), stderr_starts.size()) << err();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(stderr_starts[i], 0), 0u) << lines[i];
  }
};

TEST_F(DesktopWindow, OptionsAndSettingsChooseTheWindow) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: no settings file
    std::vector<std::string> words;
    WindowGeometry want;  // x or y of -1: centred, not checked
    std::vector<std::string> warnings;
  };
  const std::string conf = "plasmaworm: ";
  const Case cases[] = {
      {"nothing set", nullptr, {}, {160, 152, 960, 720, false}, {}},
      {"size from the file", "[window]\nwidth = 640\nheight = 480\n", {}, {320, 272, 640, 480, false}, {}},
      {"the command line wins", "[window]\nwidth = 640\nheight = 480\n", {"--window", "800x600"},
       {240, 212, 800, 600, false}, {}},
      {"--scale", nullptr, {"--scale", "2", "nomonster"}, {320, 272, 640, 480, false}, {}},
      {"place from the file", "[window]\nwidth = 640\nheight = 480\nx = 100\ny = 50\n", {}, {100, 50, 640, 480, false}, {}},
      {"a place off the screen", "[window]\nwidth = 640\nheight = 480\nx = 1000\ny = 50\n", {},
       {320, 272, 640, 480, false}, {}},
      // Fullscreen as it goes without a window manager: the window keeps
      // its size and asks for fullscreen.
      {"fullscreen from the file", "[window]\nfullscreen = true\n", {}, {160, 152, 960, 720, true}, {}},
      {"--fullscreen", "[window]\nfullscreen = false\n", {"--fullscreen"}, {160, 152, 960, 720, true}, {}},
      {"bad lines", "[window]\nwidth = 10\nheight = 480\nwidth = 640\nnonsense\n[picture]\nscaling = soft\n", {},
       {320, 272, 640, 480, false},
       {conf + "CONF:2: ", conf + "CONF:5: ", conf + "CONF:7: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -rf '" + config_home() + "'").c_str());
    if (c.file) write_settings(c.file);
    start_game(c.words);
    ASSERT_NE(find_window(), 0u) << err();
    std::this_thread::sleep_for(300ms);
    // Found again: fullscreen may have had SDL make the window anew.
    const Window window = find_window();
    const WindowGeometry got = geometry(window);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.fullscreen, c.want.fullscreen);
    std::vector<std::string> warnings;
    for (std::string w : c.warnings) warnings.push_back(w.replace(w.find("CONF"), 4, settings_path()));
    close_and_expect_end(window, warnings);
    // Nothing was changed, so nothing was written.
    EXPECT_EQ(file_exists(settings_path()), c.file != nullptr);
    if (c.file) {
      EXPECT_EQ(read_file(settings_path()), c.file);
    }
  }
}

TEST_F(DesktopWindow, AnotherSettingsFileAndAFolderThatCannotBeWritten) {
  write_settings("[window]\nwidth = 640\nheight = 480\n");
  write_file(dir_ + "/other.conf", "[window]\nwidth = 800\nheight = 600\n");
  start_game({"--config", dir_ + "/other.conf"});
  Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  EXPECT_EQ(geometry(window).width, 800);
  close_and_expect_end(window);

  // A folder that cannot be made (a file is in its way, which stops root
  // too): what cannot be remembered is said once, and the game ends as every
  // game does.
  std::system(("rm -rf '" + config_home() + "'").c_str());
  std::system(("mkdir -p '" + config_home() + "'").c_str());
  write_file(config_home() + "/plasmaworm", "not a folder");
  start_game();
  window = find_window();
  ASSERT_NE(window, 0u) << err();
  EXPECT_EQ(geometry(window).width, 960);
  xdotool("windowsize " + std::to_string(window) + " 700 500");
  std::this_thread::sleep_for(150ms);
  close_and_expect_end(window, {"plasmaworm: cannot remember the window: "});
}

TEST_F(DesktopWindow, AWindowThePlayerResizedAndMovedIsRemembered) {
  start_game({"nomonster"});
  Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  const std::string id = std::to_string(window);
  xdotool("windowsize " + id + " 800 600");
  xdotool("windowmove " + id + " 40 60");
  std::this_thread::sleep_for(200ms);
  close_and_expect_end(window);
  const std::string saved = read_file(settings_path());
  for (const char* line : {"width = 800\n", "height = 600\n", "x = 40\n", "y = 60\n", "fullscreen = false\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  }

  start_game();
  window = find_window();
  ASSERT_NE(window, 0u) << err();
  const WindowGeometry again = geometry(window);
  EXPECT_EQ(again.width, 800);
  EXPECT_EQ(again.height, 600);
  EXPECT_EQ(again.x, 40);
  EXPECT_EQ(again.y, 60);
  close_and_expect_end(window);
  EXPECT_EQ(read_file(settings_path()), saved) << "unchanged, so not written again";
}

TEST_F(DesktopWindow, TheDefaultWindowFitsSmallAndLargeScreens) {
  struct Case {
    const char* screen;
    int width, height, window_width, window_height;
  };
  for (const Case& c : {Case{"1024x600x24", 1024, 600, 640, 480}, Case{"3840x2160x24", 3840, 2160, 2560, 1920}}) {
    SCOPED_TRACE(c.screen);
    XServer server = start_x_server(c.screen);
    ASSERT_NE(server.x, nullptr);
    start_game({}, {}, server.name);
    const Window window = find_window(10s, server.x);
    ASSERT_NE(window, 0u) << err();
    const WindowGeometry got = window_geometry(server.x, window);
    EXPECT_EQ(got.width, c.window_width);
    EXPECT_EQ(got.height, c.window_height);
    EXPECT_GE(got.x, 0);
    EXPECT_GE(got.y, 0);
    EXPECT_LE(got.x + got.width, c.width);
    EXPECT_LE(got.y + got.height, c.height);
    expect_clean_end(10s);  // the worm runs into the top wall
    stop_x_server(server);
  }
}

TEST_F(DesktopWindow, IntegerScalingShowsTheWholeMultipleThatFits) {
  start_game({"--integer-scaling", "--window", "1000x750", "nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  Box picture{};
  for (int attempt = 0; attempt < 40; ++attempt) {
    const auto shot = screenshot(window);
    picture = lit_area(shot);
    if (picture.right > 0 && is_grey(shot[picture.top][(picture.left + picture.right) / 2])) break;
    std::this_thread::sleep_for(37ms);
  }
  EXPECT_EQ(picture.right - picture.left + 1, 960);
  EXPECT_EQ(picture.bottom - picture.top + 1, 720);
  EXPECT_EQ(picture.left, 20);
  EXPECT_EQ(picture.top, 15);
  close_and_expect_end(window);
}

TEST_F(DesktopWindow, DestroyedByAnotherClientTheGameEndsInOrder) {
  start_game({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  std::this_thread::sleep_for(200ms);
  xdotool("windowclose " + std::to_string(window));
  expect_clean_end();
}

TEST_F(DesktopWindow, LosingTheDisplayEndsWithOneLineAndAFailure) {
  XServer server = start_x_server("1280x1024x24");
  ASSERT_NE(server.x, nullptr);
  start_game({"nomonster"}, {}, server.name);
  ASSERT_NE(find_window(10s, server.x), 0u) << err();
  XCloseDisplay(server.x);
  server.x = nullptr;
  stop_x_server(server);
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << *status;
  const std::vector<std::string> lines = lines_of(err());
  ASSERT_EQ(lines.size(), 1u) << err();
  EXPECT_EQ(lines[0].rfind("plasmaworm: lost the X display", 0), 0u) << lines[0];
}

TEST_F(DesktopWindow, HelpVersionAndBadValuesOpenNoWindow) {
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* out_starts;
    bool one_error_line;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: plasmaworm", false},
      {{"--version"}, 0, "plasmaworm ", false},
      {{"--window", "0x0"}, 2, "", true},
      {{"--scale", "abc", "nomonster"}, 2, "", true},
      {{"debug", "--window"}, 2, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    start_game(c.words);
    const std::optional<int> status = game_exit(3s);
    ASSERT_TRUE(status) << "a game started";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.status) << *status;
    EXPECT_EQ(out().rfind(c.out_starts, 0), 0u) << out();
    EXPECT_EQ(lines_of(err()).size(), c.one_error_line ? 1u : 0u) << err();
    EXPECT_EQ(find_window(0ms), 0u);
  }
}

// The worm steered left in time lasts past the 1.43 s in which, going on up,
// it would reach the wall.
TEST_F(DesktopWindow, AGamepadPluggedInDuringTheGameSteersAndBackEndsIt) {
  struct Case {
    const char* what;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"the D-pad", {"button 13 1", "button 13 0"}},  // left
      {"the left stick", {"axis 0 -30000", "axis 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    start_game({"nomonster"}, {}, "", GAMEPAD_GAME, fds[0]);
    close(fds[0]);
    auto send = [&](const std::string& command) {
      const std::string line = command + "\n";
      ASSERT_EQ(write(fds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    };
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    const auto shown = Clock::now();
    focus(window);  // SDL hands gamepad events only to the focused program
    send("plug");
    std::this_thread::sleep_for(150ms);
    // Apart, as SDL reads a virtual pad's state once a frame.
    for (const std::string& command : c.commands) {
      send(command);
      std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_until(shown + 1800ms);
    EXPECT_TRUE(still_playing()) << "the pad did not steer";
    send("button 4 1");  // Back
    expect_clean_end();
    close(fds[1]);
  }
}

TEST_F(DesktopWindow, PausedWhileAwayTheGameHoldsAndGoesOnWhenThePlayerIsBack) {
  write_settings("[game]\npause_when_inactive = true\n");
  start_game();  // straight up: 100 frames, 1.43 s, to the wall
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  std::this_thread::sleep_for(100ms);
  XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(x_, False);
  const auto away = Clock::now();
  std::string title;
  while (Clock::now() < away + 1s && (title = window_title(x_, window)) == "plasmaworm") {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_NE(title.find("paused"), std::string::npos) << title;
  std::this_thread::sleep_until(away + 2500ms);
  ASSERT_TRUE(still_playing()) << "the game went on while the player was away";
  const auto back = Clock::now();
  focus(window);
  expect_clean_end();
  // What was left of the 1.43 s, no less: the schedule starts again.
  const double rest = std::chrono::duration<double>(Clock::now() - back).count();
  EXPECT_GT(rest, 0.6);
  EXPECT_LT(rest, 2.0);
}

TEST_F(DesktopWindow, ArrowKeysSteerWhenTheSettingsSaySo) {
  write_settings("[keys]\narrows_steer = true\n");
  start_game({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  const auto shown = Clock::now();
  focus(window);
  xdotool("key Left");
  std::this_thread::sleep_until(shown + 1800ms);
  EXPECT_TRUE(still_playing()) << "the arrow did not steer";
  xdotool("key Escape");
  expect_clean_end();
}

}  // namespace
