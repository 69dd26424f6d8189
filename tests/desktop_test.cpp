// The real game in a real window on an X server (Xvfb), driven by xdotool.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* Credit = "\r\nThis plasma was made by Morlu / VKD\r\n\r\n";

// In a sanitizer build: the X11 and GL libraries that SDL loads and unloads
// leave a few allocations behind that LeakSanitizer cannot even name. Memory
// errors still end the game; the game's own memory is leak-checked by the
// headless tests.
const std::string NoLeakCheck = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Starts a program with the given environment changes; stdout and stderr go
// to files. SIGINT and SIGTERM get their default action, as from a terminal.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& set_env,
            const std::vector<std::string>& unset_env, const std::string& out, const std::string& err) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  for (const std::string& name : unset_env) unsetenv(name.c_str());
  for (const std::string& assignment : set_env) putenv(const_cast<char*>(assignment.c_str()));
  if (!freopen(out.c_str(), "wb", stdout) || !freopen(err.c_str(), "wb", stderr)) _exit(126);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Waits up to limit for the process to end; its wait status, if it did.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
}

struct Pixel {
  int r, g, b;
};

class DesktopGame : public ::testing::Test {
 protected:
  // One X server for the suite, on a display number it picks itself.
  static void SetUpTestSuite() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number and its line feed apart: read up to the line feed.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start (is the xvfb package installed?)";
    display_name_ = ":" + number;
    // A window may vanish between listing and looking at it: not an error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    x_ = XOpenDisplay(display_name_.c_str());
    ASSERT_NE(x_, nullptr) << display_name_;
  }
  static void TearDownTestSuite() {
    if (x_) XCloseDisplay(x_);
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  void SetUp() override {
    char pattern[] = "/tmp/desktop_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (game_ > 0 && still_playing()) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  void start_game(std::vector<std::string> words = {}) {
    words.insert(words.begin(), PLASMAWORM_PROGRAM);
    game_status_.reset();
    game_ = spawn(words, {"DISPLAY=" + display_name_, NoLeakCheck}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                  dir_ + "/out", dir_ + "/err");
  }
  // The game's wait status once it has ended, waiting up to limit for that.
  std::optional<int> game_exit(std::chrono::milliseconds limit) {
    if (!game_status_) game_status_ = wait_for_exit(game_, limit);
    return game_status_;
  }
  bool still_playing() { return !game_exit(0ms); }
  std::string out() const { return read_file(dir_ + "/out"); }
  std::string err() const { return read_file(dir_ + "/err"); }

  void xdotool(const std::string& args) {
    const std::string command = "DISPLAY=" + display_name_ + " xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The game's top-level window, once it is mapped and has its title.
  Window find_window(std::chrono::milliseconds limit = 10s) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned int count = 0;
      XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count);
      Window found = 0;
      for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(x_, children[i], &name) && name) {
          if (std::string(name) == "plasmaworm" && XGetWindowAttributes(x_, children[i], &attributes) &&
              attributes.map_state == IsViewable) {
            found = children[i];
          }
          XFree(name);
        }
      }
      if (children) XFree(children);
      if (found) return found;
      std::this_thread::sleep_for(20ms);
    }
    return 0;
  }

  void focus(Window window) {
    XSetInputFocus(x_, window, RevertToPointerRoot, CurrentTime);
    XSync(x_, False);
  }

  // What the window shows, pixel by pixel, as xwd would capture it.
  std::vector<std::vector<Pixel>> screenshot(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(x_, window, &attributes);
    XImage* image = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    std::vector<std::vector<Pixel>> rows(attributes.height, std::vector<Pixel>(attributes.width));
    // Read straight from the image where it is plain 32-bit pixels: quick
    // enough to look many times while the game runs.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < attributes.height; ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long p = plain ? line[x] : XGetPixel(image, x, y);
        rows[y][x] = {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
      }
    }
    XDestroyImage(image);
    return rows;
  }

  void close_window(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &event);
    XSync(x_, False);
  }

  void set_num_lock(bool on) {
    const unsigned int num_lock = XkbKeysymToModifiers(x_, XStringToKeysym("Num_Lock"));
    XkbLockModifiers(x_, XkbUseCoreKbd, num_lock, on ? num_lock : 0);
    XSync(x_, False);
  }

  void expect_clean_end(std::chrono::milliseconds limit = 5s) {
    const std::optional<int> status = game_exit(limit);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(out(), Credit);
    EXPECT_EQ(err(), "");
  }

  static pid_t xvfb_;
  static std::string display_name_;
  static Display* x_;
  pid_t game_ = 0;
  std::optional<int> game_status_;
  std::string dir_;
};

pid_t DesktopGame::xvfb_ = 0;
std::string DesktopGame::display_name_;
Display* DesktopGame::x_ = nullptr;

bool is_grey(const Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 0; }
bool is_black(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

struct Box {
  int left, top, right, bottom;  // inclusive
};

// Everything that is not black: with no "debug" the border is black too, so
// this is the picture.
Box lit_area(const std::vector<std::vector<Pixel>>& shot) {
  Box box{int(shot[0].size()), int(shot.size()), -1, -1};
  for (int y = 0; y < int(shot.size()); ++y) {
    for (int x = 0; x < int(shot[y].size()); ++x) {
      if (is_black(shot[y][x])) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST_F(DesktopGame, SteeredGameShowsTheWalledPlasmaAtFourThreeAndEndsWithEsc) {
  start_game({"nomonster"});  // no band to catch the worm early
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  const auto shown = Clock::now();
  focus(window);
  xdotool("key 4");

  // The wall pulses through black for 5 frames in 75: look until it is grey.
  std::vector<std::vector<Pixel>> shot;
  Box picture{};
  for (int attempt = 0; attempt < 40; ++attempt) {
    shot = screenshot(window);
    picture = lit_area(shot);
    if (picture.right > 0 && is_grey(shot[picture.top][(picture.left + picture.right) / 2]) &&
        is_grey(shot[(picture.top + picture.bottom) / 2][picture.left])) {
      break;
    }
    std::this_thread::sleep_for(37ms);
  }
  ASSERT_EQ(shot.size(), 720u);
  ASSERT_EQ(shot[0].size(), 960u);
  const int width = picture.right - picture.left + 1, height = picture.bottom - picture.top + 1;
  EXPECT_NEAR(double(width) / height, 4.0 / 3.0, 0.01) << width << "x" << height;
  EXPECT_GT(width, 900);
  EXPECT_NEAR(picture.left, 960 - 1 - picture.right, 1) << "centred across";
  EXPECT_NEAR(picture.top, 720 - 1 - picture.bottom, 1) << "centred down";
  // The wall: a grey frame on all four sides.
  const Pixel wall = shot[picture.top][picture.left + width / 3];
  ASSERT_TRUE(is_grey(wall));
  for (int x = picture.left + 4; x < picture.right - 4; x += 7) {
    EXPECT_TRUE(is_grey(shot[picture.top][x])) << x;
    EXPECT_TRUE(is_grey(shot[picture.bottom][x])) << x;
  }
  for (int y = picture.top + 4; y < picture.bottom - 4; y += 7) {
    EXPECT_TRUE(is_grey(shot[y][picture.left])) << y;
    EXPECT_TRUE(is_grey(shot[y][picture.right])) << y;
  }
  // Inside, the plasma in the ramp colours: red, blue and green blends, each
  // with at least one channel off.
  int samples = 0, ramp_like = 0;
  for (int y = picture.top + 10; y < picture.bottom - 10; y += 5) {
    for (int x = picture.left + 10; x < picture.right - 10; x += 5) {
      const Pixel p = shot[y][x];
      ++samples;
      const bool white = p.r > 240 && p.g > 240 && p.b > 240;
      if (white || std::min({p.r, p.g, p.b}) <= 12) ++ramp_like;
    }
  }
  EXPECT_GT(ramp_like, samples * 95 / 100);

  // Steered left at once, the worm needs 160 frames to reach the wall; a worm
  // that kept going up would have hit it after 100, 1.43 s in.
  std::this_thread::sleep_until(shown + 1800ms);
  EXPECT_TRUE(still_playing()) << "the game ended before the steered worm could reach a wall";
  xdotool("key Escape");
  expect_clean_end();
}

TEST_F(DesktopGame, WithNoKeyTheWormRunsIntoTheTopWallAfterSeventyFramesASecond) {
  const auto start = Clock::now();
  start_game();
  ASSERT_NE(find_window(), 0u) << err();
  expect_clean_end();
  // 100 frames at 70.086 a second, plus start-up.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(seconds, 100 / 70.086);
  EXPECT_LT(seconds, 100 / 70.086 + 2.0);
}

// With NumLock off keypad 4 is the left arrow, 0 then 75, which does not
// steer: the worm runs on up into the wall after 100 frames. With NumLock on
// it types the digit, and the worm, turned left, lasts 160. Without the band,
// nothing else can end these runs early.
TEST_F(DesktopGame, KeypadDigitsSteerOnlyWithNumLockOn) {
  set_num_lock(false);
  start_game({"nomonster"});
  Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  auto shown = Clock::now();
  focus(window);
  xdotool("key 83");  // the keycode of keypad 4
  expect_clean_end(10s);
  const auto straight_run = Clock::now() - shown;

  set_num_lock(true);
  start_game({"nomonster"});
  window = find_window();
  ASSERT_NE(window, 0u) << err();
  shown = Clock::now();
  focus(window);
  xdotool("key 83");
  std::this_thread::sleep_until(shown + straight_run * 13 / 10);
  EXPECT_TRUE(still_playing()) << "keypad 4 with NumLock on did not steer";
  xdotool("key Escape");
  expect_clean_end();
  set_num_lock(false);
}

TEST_F(DesktopGame, ClosingTheWindowEndsTheGameInOrder) {
  start_game();
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  close_window(window);
  expect_clean_end();
}

// The resident memory of a process, in kB, from /proc.
long resident_kb(pid_t pid) {
  std::istringstream status(read_file("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Keys far faster than 70 a second: the 15-key buffer takes what it can,
// the rest are dropped, and nothing piles up.
TEST_F(DesktopGame, AFloodOfKeysNeitherHangsNorGrows) {
  start_game({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  std::this_thread::sleep_for(200ms);
  [[maybe_unused]] const long before = resident_kb(game_);
  std::string flood;
  for (int i = 0; i < 1500; ++i) flood += "48";
  xdotool("type --delay 0 " + flood);
#if !defined(__SANITIZE_ADDRESS__)
  // (AddressSanitizer keeps freed memory back on purpose: no measure there.)
  if (still_playing()) {
    EXPECT_LT(resident_kb(game_) - before, 2048) << "kB grown during the flood";
  }
#endif
  // Steered up and left, the worm soon meets a wall or its trail.
  if (still_playing()) close_window(window);
  expect_clean_end(10s);
}

// Resized, minimised, restored, fullscreened and back, the window goes on
// showing the game in its shape, and closing it still ends the game in order.
TEST_F(DesktopGame, WindowCanBeHandledAnyWayMidGame) {
  start_game({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  xdotool("key 4");  // 160 frames to the left wall: time enough
  const std::string id = std::to_string(window);
  xdotool("windowsize " + id + " 400 300");
  std::this_thread::sleep_for(150ms);
  const auto shot = screenshot(window);
  ASSERT_EQ(shot.size(), 300u);
  ASSERT_EQ(shot[0].size(), 400u);
  const Box picture = lit_area(shot);
  EXPECT_NEAR(double(picture.right - picture.left + 1) / (picture.bottom - picture.top + 1), 4.0 / 3.0, 0.03);
  for (const std::string& action : std::vector<std::string>{"windowminimize " + id, "windowmap " + id, "key F11", "key F11",
                                    "windowsize " + id + " 1 1", "windowsize " + id + " 1200 500"}) {
    xdotool(action);
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(still_playing()) << "after " << action << ": " << err();
  }
  close_window(window);
  expect_clean_end();
}

TEST_F(DesktopGame, BreaksAndSignalsEndTheProcessAtOnceWithoutTheCreditLine) {
  struct Break {
    const char* how;
    int signal;
  };
  for (const Break& b : {Break{"ctrl+c", SIGINT}, Break{"SIGINT", SIGINT}, Break{"SIGTERM", SIGTERM}}) {
    start_game();
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    if (b.how[0] == 'c') {
      focus(window);
      xdotool(std::string("key ") + b.how);
    } else {
      kill(game_, b.signal);
    }
    const std::optional<int> status = game_exit(3s);
    ASSERT_TRUE(status) << b.how;
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == b.signal) << b.how << ": " << *status;
    EXPECT_EQ(out(), "") << b.how;
  }
}

TEST_F(DesktopGame, WithoutADisplayOneClearLineAndStatusOne) {
  game_ = spawn({PLASMAWORM_PROGRAM}, {NoLeakCheck}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                dir_ + "/out", dir_ + "/err");
  const std::optional<int> status = game_exit(10s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
  EXPECT_EQ(out(), "");
  const std::string message = err();
  EXPECT_EQ(message.rfind("plasmaworm: cannot open a window: ", 0), 0u) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

// The desktop's menu finds the running game by its X11 class, which must be
// the desktop entry's StartupWMClass whatever the program file is called; and
// the window shows the game's icon.
TEST_F(DesktopGame, WindowHasTheDesktopEntrysClassAndTheIcon) {
  std::string startup_class;
  std::istringstream entry(read_file(DESKTOP_ENTRY));
  for (std::string line; std::getline(entry, line);) {
    if (line.rfind("StartupWMClass=", 0) == 0) startup_class = line.substr(15);
  }
  ASSERT_FALSE(startup_class.empty()) << DESKTOP_ENTRY;

  const std::string renamed = dir_ + "/renamed-game";
  ASSERT_EQ(std::system(("cp '" PLASMAWORM_PROGRAM "' '" + renamed + "'").c_str()), 0);
  game_ = spawn({renamed, "nomonster"}, {"DISPLAY=" + display_name_, NoLeakCheck}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                dir_ + "/out", dir_ + "/err");
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  XClassHint hint{};
  ASSERT_NE(XGetClassHint(x_, window, &hint), 0);
  EXPECT_EQ(std::string(hint.res_class), startup_class);
  EXPECT_EQ(std::string(hint.res_name), startup_class);
  XFree(hint.res_name);
  XFree(hint.res_class);

  // _NET_WM_ICON: width, height, then that many ARGB pixels. The game sets
  // it just after the window appears.
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const auto deadline = Clock::now() + 5s;
  while (!data && Clock::now() < deadline) {
    ASSERT_EQ(XGetWindowProperty(x_, window, XInternAtom(x_, "_NET_WM_ICON", False), 0, 1 << 16, False, XA_CARDINAL,
                                 &type, &format, &count, &left, &data),
              Success);
    if (!data) std::this_thread::sleep_for(10ms);
  }
  ASSERT_NE(data, nullptr) << "no icon";
  const auto* icon = reinterpret_cast<const unsigned long*>(data);
  ASSERT_GE(count, 2u);
  EXPECT_EQ(icon[0], 64u);
  EXPECT_EQ(icon[1], 64u);
  EXPECT_EQ(count, 2 + icon[0] * icon[1]);
  XFree(data);
  close_window(window);
  expect_clean_end();
}

}  // namespace
