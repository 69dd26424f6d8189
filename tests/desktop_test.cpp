// The real game in a real window on an X server (Xvfb), driven by xdotool.
#include <atomic>
#include <cstdio>

#include "tests/desktop_session.h"

namespace {

using namespace desktop;

TEST_F(DesktopGame, SteeredGameShowsTheWalledPlasmaAtFourThreeAndEndsWithEsc) {
  start_probe({"nomonster"});  // no band to catch the worm early
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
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

  // Steered left, the worm needs 160 frames to reach the wall; a worm that
  // kept going up would have hit it after 100.
  EXPECT_TRUE(played_frames(110)) << "the game ended before the steered worm could reach a wall";
  xdotool("key Escape");
  expect_clean_end();
}

bool is_bar_red(const Pixel& p) { return p.r == 255 && p.g == 0 && p.b == 0; }

// With "debug" the border is the game's timing bar: entry 0 is red while the
// game works, from just after each retrace, and black while it waits, so the
// beam draws a red band near the top of the border and black below it. The
// game's work is short, and a band thinner than a scanline falls between
// two often, the more so on a busy machine: the worm goes round the screen
// for 10 s to give the bar time to show.
TEST_F(DesktopGame, DebugShowsTheTimingBarInTheBorder) {
  start_probe({"debug", "nomonster"}, {RoundTheScreen});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  std::string seen = "the wall never showed";
  bool bar = false;
  // A look each frame while the game is on, at the window's left side only:
  // the X server that a whole picture each time would keep busy is the
  // game's too, and a game kept waiting for it works on past the beam.
  for (std::size_t frame = frames_played(); !bar && played_frames(++frame);) {
    const auto shot = screenshot(window, 64);
    if (shot.empty()) continue;
    const int height = int(shot.size()), width = int(shot[0].size());
    // The wall is the picture's left edge, the border just left of it; the
    // wall pulses through black now and then, and then this shot is no use.
    int wall = 0;
    while (wall < width && (is_black(shot[height / 2][wall]) || is_bar_red(shot[height / 2][wall])))
      ++wall;
    if (wall == width || !is_grey(shot[height / 2][wall])) continue;
    const int column = wall - 4;
    std::vector<int> red_rows;
    for (int y = 0; column >= 0 && y < height; ++y) {
      if (is_bar_red(shot[y][column])) red_rows.push_back(y);
    }
    if (red_rows.empty()) {
      seen = "no red in the border";
      continue;
    }
    const bool one_band = red_rows.back() - red_rows.front() + 1 == int(red_rows.size());
    seen = "red rows " + std::to_string(red_rows.front()) + "-" + std::to_string(red_rows.back()) +
           " of " + std::to_string(height) + (one_band ? "" : ", with gaps");
    bar = one_band && red_rows.front() < height / 4 && int(red_rows.size()) < height / 2 &&
          is_black(shot[height - 1][column]);
  }
  EXPECT_TRUE(bar) << seen;
  if (still_playing()) close_window(window);
  expect_clean_end();
}

// Judged by the game's own frames: start-up adds to the time the game takes
// but not to its frames, and a busy machine can only delay them.
TEST_F(DesktopGame, WithNoKeyTheWormRunsIntoTheTopWallAfterSeventyFramesASecond) {
  const auto start = Clock::now();
  start_probe();
  ASSERT_NE(find_window(), 0u) << err();
  expect_clean_end();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(seconds, 100 / 70.086);
  const std::vector<std::int64_t> frames = read_frame_times(frames_path());
  ASSERT_EQ(frames.size(), 100u);
  // 99 retraces from the first frame to the last, never sooner (but for a
  // first frame that a busy machine woke late), and later only by the
  // retraces it makes the game miss.
  const std::int64_t span = frames.back() - frames.front();
  EXPECT_GT(span, 98 * RetraceNs);
  EXPECT_LT(span, 99 * RetraceNs + 1'000'000'000) << missed_retraces(frames) << " retraces missed";
}

// With NumLock off keypad 4 is the left arrow, 0 then 75, which does not
// steer: the worm runs on up into the wall after 100 frames. With NumLock on
// it types the digit, and the worm, turned left, lasts 160. Without the band,
// nothing else can end these runs early.
TEST_F(DesktopGame, KeypadDigitsSteerOnlyWithNumLockOn) {
  struct Case {
    bool num_lock;
    const char* read_first;  // by the game, as KEYS_READ has it
  };
  for (const Case& c : {Case{false, "75\n"}, Case{true, "52\n"}}) {
    SCOPED_TRACE(c.num_lock ? "NumLock on" : "NumLock off");
    set_num_lock(c.num_lock);
    start_probe({"nomonster"});
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    xdotool("key 83");  // the keycode of keypad 4
    EXPECT_EQ(played_frames(110), c.num_lock) << "frames played: " << frames_played();
    if (still_playing()) xdotool("key Escape");
    expect_clean_end(10s);
    EXPECT_TRUE(read_file(keys_path()).starts_with(c.read_first)) << read_file(keys_path());
  }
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
  start_probe({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  ASSERT_TRUE(played_frames(20)) << "the game did not get under way";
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

// Watches the middle of the window from a connection of its own: when the
// picture changed, and how much memory the game held meanwhile.
struct PictureWatch {
  std::vector<Clock::time_point> changes;
  std::vector<std::pair<Clock::time_point, long>> memory;
  std::atomic<bool> done{false};
  std::thread thread;

  PictureWatch(const std::string& display_name, Window window, pid_t game) {
    thread = std::thread([this, display_name, window, game] {
      Display* x = XOpenDisplay(display_name.c_str());
      if (!x) return;
      XWindowAttributes attributes;
      XGetWindowAttributes(x, window, &attributes);
      std::string last;
      while (!done) {
        XImage* image = XGetImage(x, window, attributes.width / 2 - 32, attributes.height / 2 - 32,
                                  64, 64, AllPlanes, ZPixmap);
        if (image) {
          std::string now(image->data,
                          static_cast<std::size_t>(image->bytes_per_line) * image->height);
          XDestroyImage(image);
          if (now != last) changes.push_back(Clock::now());
          last = std::move(now);
        }
        memory.emplace_back(Clock::now(), resident_kb(game));
        std::this_thread::sleep_for(2ms);
      }
      XCloseDisplay(x);
    });
  }
  ~PictureWatch() { stop(); }
  void stop() {
    done = true;
    if (thread.joinable()) thread.join();
  }
  // The longest time the picture stood still between from and to.
  std::chrono::milliseconds longest_still(Clock::time_point from, Clock::time_point to) const {
    Clock::time_point previous = from;
    Clock::duration longest{};
    for (const Clock::time_point change : changes) {
      if (change < from || change > to) continue;
      longest = std::max(longest, change - previous);
      previous = change;
    }
    longest = std::max(longest, to - previous);
    return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
  }
};

// A burst of 100,000 key events (50,000 presses of the worm's own heading key,
// which changes nothing), sent by XTest as fast as the server takes them: the
// game goes on showing frames, its memory does not stay grown, and the next
// key still comes through at once, as the game's own frames count it.
TEST_F(DesktopGame, ABurstOfAHundredThousandKeyEventsNeitherFreezesTheWindowNorKeepsMemory) {
  start_probe({"nomonster"}, {HeadLeft});  // 160 frames, 2.3 s, to the wall
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  ASSERT_TRUE(played_frames(20)) << "the game did not get under way";
  const long before = resident_kb(game_);
  PictureWatch watch(display_name_, window, game_);
  const auto flood_start = Clock::now();
  const std::string flood =
      "DISPLAY=" + display_name_ + " " KEY_FLOOD_PROGRAM " 4 100000 > " + dir_ + "/flood";
  ASSERT_EQ(std::system(flood.c_str()), 0) << flood;
  // The 15 keys left in the type-ahead buffer are read by then, one a frame.
  ASSERT_TRUE(played_frames(frames_played() + 20)) << "the game ended during the burst";
  watch.stop();
  const auto still = watch.longest_still(flood_start, Clock::now());
  std::string flood_seconds = read_file(dir_ + "/flood");
  if (!flood_seconds.empty()) flood_seconds.pop_back();
  long peak = 0;
  for (const auto& sample : watch.memory) peak = std::max(peak, sample.second);
  const long after = watch.memory.empty() ? -1 : watch.memory.back().second;
  std::printf(
      "burst: %s s of sending; the picture stood still at most %lld ms; memory %ld kB before, %ld kB at most, %ld kB after\n",
      flood_seconds.c_str(), static_cast<long long>(still.count()), before, peak, after);
  EXPECT_LT(still, 500ms) << "the picture stood still during the burst";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(after - before, 4096) << "kB still held after the burst";
#endif
  ASSERT_TRUE(still_playing()) << "the game ended during the burst";
  xdotool("key Escape");
  const auto esc = Clock::now();
  expect_clean_end();
  // Esc, not the wall, ended the game, and within a few frames of its
  // sending: not queued behind keys of the burst, one a frame.
  const std::string read = read_file(keys_path());
  EXPECT_TRUE(read.ends_with("\n27\n")) << "the game did not read Esc: the burst took too long";
  const std::size_t late = frames_after(read_frame_times(frames_path()), esc);
  EXPECT_LE(late, 5u) << "Esc after the burst was not read at once";
}

// Resized, minimised, restored, fullscreened and back, the window goes on
// showing the game in its shape, and closing it still ends the game in order.
TEST_F(DesktopGame, WindowCanBeHandledAnyWayMidGame) {
  start_probe({"nomonster"}, {RoundTheScreen});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  const std::string id = std::to_string(window);
  xdotool("windowsize " + id + " 400 300");
  ASSERT_TRUE(size_becomes(x_, window, 400, 300));
  // Two retraces on, the game has seen the new size and shown a picture in it.
  ASSERT_TRUE(played_frames(frames_played() + 2));
  const auto shot = screenshot(window);
  ASSERT_EQ(shot.size(), 300u);
  ASSERT_EQ(shot[0].size(), 400u);
  const Box picture = lit_area(shot);
  EXPECT_NEAR(double(picture.right - picture.left + 1) / (picture.bottom - picture.top + 1),
              4.0 / 3.0, 0.03);
  for (const std::string& action :
       std::vector<std::string>{"windowminimize " + id, "windowmap " + id, "key F11", "key F11",
                                "windowsize " + id + " 1 1", "windowsize " + id + " 1200 500"}) {
    xdotool(action);
    // The game goes on for a few frames after it has taken the change in.
    ASSERT_TRUE(played_frames(frames_played() + 3)) << "after " << action << ": " << err();
  }
  close_window(window);
  expect_clean_end();
}

TEST_F(DesktopGame, BreaksAndSignalsEndTheProcessAtOnceWithoutTheCreditLine) {
  struct Break {
    const char* how;
    int signal;
  };
  for (const Break& b :
       {Break{"ctrl+c", SIGINT}, Break{"SIGINT", SIGINT}, Break{"SIGTERM", SIGTERM}}) {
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
  game_ = spawn({PLASMAWORM_PROGRAM}, {NoLeakCheck},
                {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, dir_ + "/out", dir_ + "/err");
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
  std::filesystem::copy_file(PLASMAWORM_PROGRAM, renamed);
  start_game({"nomonster"}, {}, "", renamed.c_str());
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
    ASSERT_EQ(XGetWindowProperty(x_, window, XInternAtom(x_, "_NET_WM_ICON", False), 0, 1 << 16,
                                 False, XA_CARDINAL, &type, &format, &count, &left, &data),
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
