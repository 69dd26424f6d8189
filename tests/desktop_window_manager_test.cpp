// The desktop game in a real window under a window manager (openbox on
// Xvfb), which decorates the window and makes fullscreen fullscreen: the
// place remembered is the window's outer corner, whatever the game ended in.
#include "tests/desktop_session.h"

namespace {

using namespace desktop;

// The window a window manager names on the root as its own: it is running.
bool window_manager_runs(Display* x) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named =
      XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False),
                         0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data && count == 1;
  if (data) XFree(data);
  return named;
}

// The game's own window below the window manager's frames.
Window client_window(Display* x, Window under, pid_t pid, int depth = 0) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(x, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (window_title(x, children[i]) == "plasmaworm" && window_pid(x, children[i]) == pid &&
        XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
      found = children[i];
    else if (depth < 3)
      found = client_window(x, children[i], pid, depth + 1);
  }
  if (children) XFree(children);
  return found;
}

class UnderAWindowManager : public DesktopGame {
 protected:
  static void SetUpTestSuite() {
    DesktopGame::SetUpTestSuite();
    manager_ = spawn({"openbox"}, {"DISPLAY=" + display_name_}, {}, "/dev/null", "/dev/null");
    const auto deadline = Clock::now() + 10s;
    while (!window_manager_runs(x_) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(window_manager_runs(x_)) << "openbox did not start (is it installed?)";
  }
  static void TearDownTestSuite() {
    if (manager_ > 0) {
      kill(manager_, SIGTERM);
      waitpid(manager_, nullptr, 0);
    }
    DesktopGame::TearDownTestSuite();
  }

  Window find_client(std::chrono::milliseconds limit = 10s) {
    const auto deadline = Clock::now() + limit;
    Window found = 0;
    while (!(found = client_window(x_, DefaultRootWindow(x_), game_)) && Clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    return found;
  }

  // Waits up to a second for the window to be the width given.
  bool becomes_wide(Window window, int width) {
    const auto deadline = Clock::now() + 1s;
    for (;;) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(x_, window, &attributes);
      if (attributes.width == width) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
  }

  static inline pid_t manager_ = 0;
};

// The player's window at (100, 82), its title bar and border above and left
// of the picture; the first game goes fullscreen with F11, the next two start
// fullscreen and leave it and go back with F11. Each ends in fullscreen, and
// the file keeps the place as it was, every line of the player's with it.
TEST_F(UnderAWindowManager, GamesEndedInFullscreenLeaveTheRememberedPlaceAsItWas) {
  const std::string mine =
      "# where I keep it\n[window]\nwidth = 640\nheight = 480\nx = 100\ny = 82\n\n"
      "; the rest as it comes\n[keys]\narrows_steer = false\n";
  const std::string remembered =
      "# where I keep it\n[window]\nwidth = 640\nheight = 480\nx = 100\ny = 82\n"
      "fullscreen = true\n\n; the rest as it comes\n[keys]\narrows_steer = false\n";
  std::system(("mkdir -p '" + config_home() + "/plasmaworm'").c_str());
  write_file(settings_path(), mine);
  for (int game = 1; game <= 3; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    start_game({"nomonster"});
    const Window window = find_client();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    xdotool("key 4");  // 160 frames to the left wall
    if (game == 1) {
      // The picture's area inside the frame's title bar and border.
      int area_x = 0, area_y = 0;
      Window child = 0;
      XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &area_x, &area_y, &child);
      EXPECT_GT(area_y, 82) << "no title bar above the window";
    }
    const std::vector<std::string> presses = game == 1
                                                 ? std::vector<std::string>{"key F11"}
                                                 : std::vector<std::string>{"key F11", "key F11"};
    ASSERT_TRUE(becomes_wide(window, game == 1 ? 640 : 1280));
    for (std::size_t i = 0; i < presses.size(); ++i) {
      xdotool(presses[i]);
      const bool to_fullscreen = (game == 1) == (i % 2 == 0);
      ASSERT_TRUE(becomes_wide(window, to_fullscreen ? 1280 : 640)) << presses[i];
    }
    ASSERT_TRUE(still_playing());
    xdotool("key Escape");
    expect_clean_end();
    EXPECT_EQ(read_file(settings_path()), remembered);
  }
}

}  // namespace
