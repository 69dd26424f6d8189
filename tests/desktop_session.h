// Running the real desktop game on an X server of its own (Xvfb) and looking
// at its window from another X client, as a window manager would.
#pragma once

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/credit_line.h"
#include "tests/test_files.h"

namespace desktop {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// In a sanitizer build: the X11 and GL libraries that SDL loads and unloads
// leave a few allocations behind that LeakSanitizer cannot even name. Memory
// errors still end the game; the game's own memory is leak-checked by the
// headless tests.
inline const std::string NoLeakCheck = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

inline bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Starts a program with the given environment changes; stdout and stderr go
// to files. SIGINT and SIGTERM get their default action, as from a terminal.
// Standard input is in_fd when one is given.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& set_env,
                   const std::vector<std::string>& unset_env, const std::string& out,
                   const std::string& err, int in_fd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (in_fd >= 0) dup2(in_fd, 0);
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
inline std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
}

// The game's retrace period: 70.086 a second.
constexpr std::int64_t RetraceNs = 14'268'123;

// The times, on the monotonic clock, that desktop_probe's frames' retrace
// waits returned, as it writes them to FRAME_TIMES.
inline std::vector<std::int64_t> read_frame_times(const std::string& path) {
  std::vector<std::int64_t> times;
  std::ifstream in(path);
  for (std::int64_t ns; in >> ns;) times.push_back(ns);
  return times;
}

// The whole lines in a file that the probe writes a line at a time.
inline std::size_t lines_in(const std::string& path) {
  const std::string text = read_file(path);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Intervals between frames that took more than one refresh period: retraces
// the game missed.
inline int missed_retraces(const std::vector<std::int64_t>& times) {
  int missed = 0;
  for (std::size_t i = 1; i < times.size(); ++i)
    missed += times[i] - times[i - 1] > 1.5 * RetraceNs;
  return missed;
}

// How many of the times came after the moment.
inline std::size_t frames_after(const std::vector<std::int64_t>& times, Clock::time_point moment) {
  const std::int64_t ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
  return static_cast<std::size_t>(
      std::count_if(times.begin(), times.end(), [ns](std::int64_t t) { return t > ns; }));
}

// Key scripts for the probe, in the game's digits: 52, the 4, heads left, 50
// down, 54 right, 56 up. Heading left at once, the worm meets the wall after
// 160 frames; going round the screen inside the wall, after 1030 (14.7 s),
// time enough for whatever a test waits on before it ends the game.
inline const std::string HeadLeft = "KEY_SCRIPT=0:52";
inline const std::string RoundTheScreen = "KEY_SCRIPT=0:52,150:50,240:54,540:56,720:52";

struct XServer {
  pid_t pid = 0;
  std::string name;  // ":N"
  Display* x = nullptr;
};

// An Xvfb with one screen of the given size, on a display number it picks
// itself; pid 0 when it could not start.
inline XServer try_x_server(const std::string& screen) {
  XServer server;
  int fds[2];
  if (pipe(fds) != 0) return server;
  server.pid = fork();
  if (server.pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb writes the number and a line feed once it is ready; a read may
  // return before the line feed is in.
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    server.pid = 0;
    return server;
  }
  server.name = ":" + number;
  // A window may vanish between listing and looking at it: not an error here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  server.x = XOpenDisplay(server.name.c_str());
  return server;
}

inline void stop_x_server(XServer& server);

// Other X servers starting on the machine at the same moment can take the
// display number Xvfb chose: then it gives up, and a second try finds another.
inline XServer start_x_server(const std::string& screen) {
  for (int attempt = 0;; ++attempt) {
    XServer server = try_x_server(screen);
    if ((server.pid > 0 && server.x) || attempt == 2) return server;
    stop_x_server(server);
  }
}

inline void stop_x_server(XServer& server) {
  if (server.x) XCloseDisplay(server.x);
  server.x = nullptr;
  if (server.pid > 0) {
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
  }
  server.pid = 0;
}

inline std::string window_title(Display* x, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(x, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

inline long window_pid(Display* x, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    if (count == 1) pid = *reinterpret_cast<const long*>(data);
    XFree(data);
  }
  return pid;
}

// A top-level window that is mapped and has the game's title: its name,
// and maybe in brackets what the host is doing.
inline Window mapped_game_window(Display* x, pid_t pid) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    const std::string title = window_title(x, children[i]);
    if ((title == "plasmaworm" || title.starts_with("plasmaworm (")) &&
        XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable &&
        (pid == 0 || window_pid(x, children[i]) == pid)) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

// The game's window, once it has one for good: only the window of the
// process pid when one is given, as the window of a game just ended may
// linger a moment, and only a window that is still there a moment after it
// was found, as SDL may make its window anew for the renderer it chooses.
inline Window find_window(Display* x, std::chrono::milliseconds limit = 10s, pid_t pid = 0) {
  const auto deadline = Clock::now() + limit;
  Window candidate = 0;
  for (;;) {
    const Window found = mapped_game_window(x, pid);
    if (found && found == candidate) return found;
    candidate = found;
    if (Clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(found ? 150ms : 20ms);
  }
}

// Waits up to limit for the window to be width x height on the X server,
// which has then sent the game the change.
inline bool size_becomes(Display* x, Window window, int width, int height,
                         std::chrono::milliseconds limit = 1s) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, window, &attributes) && attributes.width == width &&
        attributes.height == height)
      return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
}

struct WindowGeometry {
  int x, y, width, height;
  bool fullscreen;  // the window asked the window manager for fullscreen
};

// Xvfb has no window manager to make a window fullscreen; what the window
// asks of one, a client listening on the root window hears.
inline void listen_for_window_manager_requests(Display* x) {
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, False);
}

inline bool asked_for_fullscreen(Display* x, Window window) {
  const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
  const long fullscreen = static_cast<long>(XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
  bool asked = false;
  XSync(x, False);
  XEvent event;
  while (XCheckTypedEvent(x, ClientMessage, &event)) {
    const XClientMessageEvent& message = event.xclient;
    if (message.window != window || message.message_type != state) continue;
    if (message.data.l[1] == fullscreen || message.data.l[2] == fullscreen)
      asked = message.data.l[0] == 1;
  }
  return asked;
}

// Waits up to limit until the game has read every event sent to its window
// before now: SDL answers a window manager's ping as it reads it from the X
// connection, after the events before it, which the game handles as soon as
// the read is done. The answer goes to the root, where
// listen_for_window_manager_requests has the test hear it.
inline bool game_took_events(Display* x, Window window, std::chrono::milliseconds limit = 3s) {
  static long pings = 0;  // tells this ping's answer from an earlier one's
  const Atom ping = XInternAtom(x, "_NET_WM_PING", False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = ++pings;
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(x, window, False, NoEventMask, &event);
  XSync(x, False);
  const auto answers = [](Display*, XEvent* e, XPointer sent) {
    const XClientMessageEvent& m = e->xclient;
    const XClientMessageEvent& p = reinterpret_cast<XEvent*>(sent)->xclient;
    return static_cast<Bool>(e->type == ClientMessage && m.data.l[0] == p.data.l[0] &&
                             m.data.l[1] == p.data.l[1]);
  };
  const auto deadline = Clock::now() + limit;
  for (XEvent answer; !XCheckIfEvent(x, &answer, answers, reinterpret_cast<XPointer>(&event));) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

inline WindowGeometry window_geometry(Display* x, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(x, window, &attributes);
  return {attributes.x, attributes.y, attributes.width, attributes.height,
          asked_for_fullscreen(x, window)};
}

// Commands for the probe's virtual pad, one a line, through a pipe that is
// the game's standard input.
struct PadCommands {
  int fds[2] = {-1, -1};
  PadCommands() {
    if (pipe(fds) != 0) fds[0] = fds[1] = -1;
  }
  PadCommands(const PadCommands&) = delete;
  PadCommands& operator=(const PadCommands&) = delete;
  ~PadCommands() {
    for (const int fd : fds)
      if (fd >= 0) close(fd);
  }
  // The game's end of the pipe; let go of once the game has it.
  int game_end() const { return fds[0]; }
  void game_started() {
    close(fds[0]);
    fds[0] = -1;
  }
  bool send(const std::string& command) const {
    const std::string line = command + "\n";
    return write(fds[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
};

struct Pixel {
  int r, g, b;
};

class DesktopGame : public ::testing::Test {
 protected:
  // One X server for the suite, on a display number it picks itself.
  static void SetUpTestSuite() {
    server_ = start_x_server("1280x1024x24");
    ASSERT_GT(server_.pid, 0) << "Xvfb did not start (is the xvfb package installed?)";
    ASSERT_NE(server_.x, nullptr) << server_.name;
    x_ = server_.x;
    listen_for_window_manager_requests(x_);
    display_name_ = server_.name;
  }
  static void TearDownTestSuite() { stop_x_server(server_); }

  void SetUp() override {
    dir_ = make_test_folder("desktop_test");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    if (game_ > 0 && still_playing()) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }

  // The game with these words, on the suite's X server unless told another;
  // settings and pictures in the test's own folder, never the player's.
  void start_game(std::vector<std::string> words = {}, std::vector<std::string> env = {},
                  const std::string& display = "", const char* program = PLASMAWORM_PROGRAM,
                  int in_fd = -1) {
    words.insert(words.begin(), program);
    game_status_.reset();
    env.insert(env.begin(), {"DISPLAY=" + (display.empty() ? display_name_ : display), NoLeakCheck,
                             "XDG_CONFIG_HOME=" + config_home(),
                             "XDG_PICTURES_DIR=" + dir_ + "/pictures", "HOME=" + dir_});
    game_ = spawn(words, env, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, dir_ + "/out", dir_ + "/err",
                  in_fd);
  }
  // The probe, writing its frames' times to frames_path() and the keys the
  // game read to keys_path() as it plays; KEY_SCRIPT in env types keys at
  // the frames it names.
  void start_probe(std::vector<std::string> words = {}, std::vector<std::string> env = {},
                   const std::string& display = "", int in_fd = -1) {
    env.insert(env.end(), {"FRAME_TIMES=" + frames_path(), "KEYS_READ=" + keys_path()});
    start_game(std::move(words), std::move(env), display, DESKTOP_PROBE, in_fd);
  }
  std::string frames_path() const { return dir_ + "/frames"; }
  std::string keys_path() const { return dir_ + "/keys"; }
  // Waits until holds() says yes; false when the game ended first or took
  // longer than limit. Whether it has ended is asked first, so that what it
  // did last counts.
  template <typename Condition>
  bool until_while_playing(Condition holds, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
      const bool ended = !still_playing();
      if (holds()) return true;
      if (ended || Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(5ms);
    }
  }
  // Waits until the probe's game has played n frames (and so has read its
  // keys and drawn its picture n times).
  bool played_frames(std::size_t n, std::chrono::milliseconds limit = 10s) {
    return until_while_playing([&] { return frames_played() >= n; }, limit);
  }
  // Waits until the program has said text on standard error.
  bool says(const std::string& text, std::chrono::milliseconds limit = 10s) {
    return until_while_playing([&] { return err().find(text) != std::string::npos; }, limit);
  }
  // The frames the probe's game has played so far.
  std::size_t frames_played() const { return lines_in(frames_path()); }
  std::string config_home() const { return dir_ + "/config"; }
  std::string settings_path() const { return config_home() + "/plasmaworm/plasmaworm.conf"; }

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

  Window find_window(std::chrono::milliseconds limit = 10s, Display* on = nullptr) {
    return desktop::find_window(on ? on : x_, limit, game_);
  }

  void focus(Window window) {
    XSetInputFocus(x_, window, RevertToPointerRoot, CurrentTime);
    XSync(x_, False);
  }

  // What the window shows, pixel by pixel, as xwd would capture it; only
  // its left columns when a test looks at no more, which spares the X server
  // the game shares.
  std::vector<std::vector<Pixel>> screenshot(Window window, int columns = 0) {
    // Nothing, if the window is gone: SDL may make it anew as it starts.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_, window, &attributes)) return {};
    if (columns > 0 && columns < attributes.width) attributes.width = columns;
    XImage* image =
        XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::vector<Pixel>> rows(attributes.height, std::vector<Pixel>(attributes.width));
    // Read straight from the image where it is plain 32-bit pixels: quick
    // enough to look many times while the game runs.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < attributes.height; ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(
          image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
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

  // Waits up to limit for the window's title to be one the test looks for;
  // when it came, if it did.
  template <typename Wanted>
  std::optional<Clock::time_point> title_comes(Window window, Wanted wanted,
                                               std::chrono::milliseconds limit = 1500ms) {
    const auto deadline = Clock::now() + limit;
    while (!wanted(window_title(x_, window))) {
      if (Clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(10ms);
    }
    return Clock::now();
  }
  std::optional<Clock::time_point> title_is(Window window, const std::string& title,
                                            std::chrono::milliseconds limit = 1500ms) {
    return title_comes(
        window, [&title](const std::string& now) { return now == title; }, limit);
  }

  // The credit line and status 0; and, unless the test looks at it itself,
  // nothing on stderr.
  void expect_clean_end(std::chrono::milliseconds limit = 5s, bool quiet = true) {
    const std::optional<int> status = game_exit(limit);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(out(), Credit);
    if (quiet) {
      EXPECT_EQ(err(), "");
    }
  }

  static inline XServer server_;
  static inline std::string display_name_;
  static inline Display* x_ = nullptr;
  pid_t game_ = 0;
  std::optional<int> game_status_;
  std::string dir_;
};

inline bool is_grey(const Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 0; }
inline bool is_black(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

struct Box {
  int left, top, right, bottom;  // inclusive
};

// Everything that is not black: with no "debug" the border is black too, so
// this is the picture.
inline Box lit_area(const std::vector<std::vector<Pixel>>& shot) {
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

}  // namespace desktop
