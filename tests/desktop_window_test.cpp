// The desktop program around the game, in a real window on Xvfb: its options
// and settings file as the window's real size and state, the window it
// remembers, its default on small and large screens, gamepads, pausing while
// away, and the window or the display taken away.
#include "tests/desktop_session.h"

#include <X11/extensions/Xfixes.h>
#include <gif_lib.h>

#include <cmath>
#include <set>

#include "tests/window_png.h"

namespace {

using namespace desktop;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the game printed on stderr after "plasmaworm: START", up to the end
// of that line or to " (".
std::string said_after(const std::string& err, const std::string& start) {
  const std::size_t at = err.find("plasmaworm: " + start);
  if (at == std::string::npos) return "";
  const std::size_t from = at + 12 + start.size();
  return err.substr(from, std::min(err.find('\n', from), err.find(" (", from)) - from);
}

// The mean difference of two pictures' channels; the picture's part of a
// window shot against a picture of the picture alone.
double mean_difference(const std::vector<std::vector<Pixel>>& shot, const Box& part,
                       const std::vector<std::vector<Pixel>>& picture) {
  double sum = 0;
  long count = 0;
  for (std::size_t y = 0; y < picture.size(); ++y) {
    for (std::size_t x = 0; x < picture[y].size(); ++x) {
      const Pixel a = shot[part.top + y][part.left + x], b = picture[y][x];
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      count += 3;
    }
  }
  return sum / count;
}

struct GifTiming {
  int frames = 0, width = 0, height = 0;
  std::vector<int> delays;  // hundredths of a second
  // Of the first frame: each row that shows the same VGA row as the one
  // above, as its middle lies over it.
  int rows_as_above = 0;
};

GifTiming read_gif(const std::string& path) {
  GifTiming timing;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return timing;
  if (DGifSlurp(gif) == GIF_OK) {
    timing.frames = gif->ImageCount;
    timing.width = gif->SWidth;
    timing.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      timing.delays.push_back(control.DelayTime);
    }
    const GifByteType* first = gif->ImageCount > 0 ? gif->SavedImages[0].RasterBits : nullptr;
    for (int y = 1; first && y < gif->SHeight; ++y) {
      const bool same_vga_row =
          (2 * y + 1) * 200 / (2 * gif->SHeight) == (2 * y - 1) * 200 / (2 * gif->SHeight);
      timing.rows_as_above +=
          same_vga_row && std::equal(first + y * gif->SWidth, first + (y + 1) * gif->SWidth,
                                     first + (y - 1) * gif->SWidth);
    }
  }
  DGifCloseFile(gif, &error);
  return timing;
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
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind(stderr_starts[i], 0), 0u) << lines[i];
  }
};

// Waits up to a second for the window to be where it is wanted.
void expect_window_becomes(Display* display, Window window, int x, int y, int width, int height) {
  const auto deadline = Clock::now() + 1s;
  WindowGeometry got{};
  while ((got = window_geometry(display, window)).width != width && Clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(got.x, x);
  EXPECT_EQ(got.y, y);
  EXPECT_EQ(got.width, width);
  EXPECT_EQ(got.height, height);
}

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
      {"size from the file",
       "[window]\nwidth = 640\nheight = 480\n",
       {},
       {320, 272, 640, 480, false},
       {}},
      {"the command line wins",
       "[window]\nwidth = 640\nheight = 480\n",
       {"--window", "800x600"},
       {240, 212, 800, 600, false},
       {}},
      {"--scale", nullptr, {"--scale", "2", "nomonster"}, {320, 272, 640, 480, false}, {}},
      {"place from the file",
       "[window]\nwidth = 640\nheight = 480\nx = 100\ny = 50\n",
       {},
       {100, 50, 640, 480, false},
       {}},
      {"a place off the screen",
       "[window]\nwidth = 640\nheight = 480\nx = 1000\ny = 50\n",
       {},
       {320, 272, 640, 480, false},
       {}},
      // Fullscreen as it goes without a window manager: the window asks
      // for fullscreen, and, as nobody answers, covers the screen itself.
      {"fullscreen from the file",
       "[window]\nfullscreen = true\n",
       {},
       {0, 0, 1280, 1024, true},
       {}},
      {"--fullscreen",
       "[window]\nfullscreen = false\n",
       {"--fullscreen"},
       {0, 0, 1280, 1024, true},
       {}},
      {"bad lines",
       "[window]\nwidth = 10\nheight = 480\nwidth = 640\nnonsense\n[picture]\nscaling = soft\n",
       {},
       {320, 272, 640, 480, false},
       {conf + "CONF:2: ", conf + "CONF:5: ", conf + "CONF:7: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -rf '" + config_home() + "'").c_str());
    if (c.file) write_settings(c.file);
    start_probe(c.words);
    ASSERT_NE(find_window(), 0u) << err();
    // Set up before the first frame; found again, as fullscreen may have had
    // SDL make the window anew.
    ASSERT_TRUE(played_frames(3)) << err();
    const Window window = find_window();
    const WindowGeometry got = geometry(window);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.fullscreen, c.want.fullscreen);
    std::vector<std::string> warnings;
    for (std::string w : c.warnings)
      warnings.push_back(w.replace(w.find("CONF"), 4, settings_path()));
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
  // The close that follows comes to the game after the change.
  ASSERT_TRUE(size_becomes(x_, window, 700, 500));
  close_and_expect_end(window, {"plasmaworm: cannot remember the window: "});
}

TEST_F(DesktopWindow, AWindowThePlayerResizedAndMovedIsRemembered) {
  start_game({"nomonster"});
  Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  const std::string id = std::to_string(window);
  xdotool("windowsize " + id + " 800 600");
  xdotool("windowmove " + id + " 40 60");
  expect_window_becomes(x_, window, 40, 60, 800, 600);
  close_and_expect_end(window);
  const std::string saved = read_file(settings_path());
  for (const char* line :
       {"width = 800\n", "height = 600\n", "x = 40\n", "y = 60\n", "fullscreen = false\n"}) {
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

// The player's own file, resized in the window: only the window's values
// change and the place and fullscreen come in after them; comments, blank
// lines, the order and the other settings stay as written.
TEST_F(DesktopWindow, AResizedWindowKeepsThePlayersCommentsInTheSettingsFile) {
  write_settings(
      "; my game\n[keys]\narrows_steer = false ; digits only\n\n# the window\n[window]\n"
      "width = 640   ; small\nheight = 480\n\n[picture]\nscaling = smooth\n");
  start_game({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  xdotool("windowsize " + std::to_string(window) + " 800 600");
  ASSERT_TRUE(size_becomes(x_, window, 800, 600));
  close_and_expect_end(window);
  EXPECT_EQ(read_file(settings_path()),
            "; my game\n[keys]\narrows_steer = false ; digits only\n\n# the window\n[window]\n"
            "width = 800   ; small\nheight = 600\nx = 320\ny = 272\nfullscreen = false\n\n"
            "[picture]\nscaling = smooth\n");
}

TEST_F(DesktopWindow, TheDefaultWindowFitsSmallAndLargeScreens) {
  struct Case {
    const char* screen;
    int width, height, window_width, window_height;
  };
  for (const Case& c :
       {Case{"1024x600x24", 1024, 600, 640, 480}, Case{"3840x2160x24", 3840, 2160, 2560, 1920}}) {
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

// With no window manager to make it fullscreen (a kiosk, a bare xinit), the
// window covers the screen itself, borderless, the whole picture centred on
// it; F11 gives the window back where it was, and takes the screen again.
TEST_F(DesktopWindow, FullscreenWithoutAWindowManagerFillsTheScreen) {
  XServer server = start_x_server("1920x1080x24");
  ASSERT_NE(server.x, nullptr);
  start_probe({"--fullscreen", "nomonster"}, {RoundTheScreen}, server.name);
  const Window window = find_window(10s, server.x);
  ASSERT_NE(window, 0u) << err();
  XSetInputFocus(server.x, window, RevertToPointerRoot, CurrentTime);
  XSync(server.x, False);
  const std::string on = "DISPLAY=" + server.name + " xdotool ";
  const auto becomes = [&](int x, int y, int width, int height) {
    expect_window_becomes(server.x, window, x, y, width, height);
  };
  becomes(0, 0, 1920, 1080);
  // Two retraces on, the game has seen its size and shown a picture in it.
  ASSERT_TRUE(played_frames(frames_played() + 2));
  XImage* image =
      XGetImage(server.x, DefaultRootWindow(server.x), 0, 0, 1920, 1080, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  std::vector<std::vector<Pixel>> shot(1080, std::vector<Pixel>(1920));
  for (int y = 0; y < 1080; ++y) {
    for (int x = 0; x < 1920; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      shot[y][x] = {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
  }
  XDestroyImage(image);
  // The smooth picture for 1920 x 1080, 1385 x 1038, in the screen's middle.
  const Box picture = lit_area(shot);
  EXPECT_NEAR(picture.left + picture.right, 1919, 2);
  EXPECT_NEAR(picture.top + picture.bottom, 1079, 2);
  EXPECT_NEAR(picture.right - picture.left + 1, 1385, 2);
  ASSERT_EQ(std::system((on + "key F11").c_str()), 0);
  becomes(320, 60, 1280, 960);  // the default window, centred
  ASSERT_EQ(std::system((on + "key F11").c_str()), 0);
  becomes(0, 0, 1920, 1080);
  EXPECT_TRUE(still_playing());
  ASSERT_EQ(std::system((on + "key Escape").c_str()), 0);
  expect_clean_end();
  stop_x_server(server);
}

// F11 on the title card, where the game draws no frame, takes the screen as
// well, and gives the window back.
TEST_F(DesktopWindow, FullscreenWithoutAWindowManagerOnTheTitleCard) {
  XServer server = start_x_server("1920x1080x24");
  ASSERT_NE(server.x, nullptr);
  start_game({"--title-card"}, {}, server.name);
  const Window window = find_window(10s, server.x);
  ASSERT_NE(window, 0u) << err();
  XSetInputFocus(server.x, window, RevertToPointerRoot, CurrentTime);
  XSync(server.x, False);
  const std::string on = "DISPLAY=" + server.name + " xdotool ";
  ASSERT_EQ(std::system((on + "key F11").c_str()), 0);
  expect_window_becomes(server.x, window, 0, 0, 1920, 1080);
  ASSERT_EQ(std::system((on + "key F11").c_str()), 0);
  expect_window_becomes(server.x, window, 320, 60, 1280, 960);
  EXPECT_EQ(out(), "") << "a game started";
  ASSERT_EQ(std::system((on + "key Escape").c_str()), 0);
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status) << "Esc on the title card did not quit";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  stop_x_server(server);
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

using Shot = std::vector<std::vector<Pixel>>;

int colour_count(const Shot& shot) {
  std::set<int> colours;
  for (const auto& row : shot) {
    for (const Pixel& p : row) colours.insert(p.r << 16 | p.g << 8 | p.b);
  }
  return static_cast<int>(colours.size());
}

// The pixels of a picture 320 k x 240 k at (left, top) that are not the
// colour of their VGA pixel's block: k columns across, and down the screen
// rows whose middle lies over the block's VGA row.
int pixels_off_their_block(const Shot& shot, int left, int top, int k) {
  int off = 0;
  for (int y = 0; y < 240 * k; ++y) {
    const int vga_row = (2 * y + 1) * 200 / (480 * k);
    int block_top = y;
    while (block_top > 0 && (2 * block_top - 1) * 200 / (480 * k) == vga_row) --block_top;
    for (int x = 0; x < 320 * k; ++x) {
      const Pixel a = shot[top + y][left + x], b = shot[top + block_top][left + x - x % k];
      off += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  }
  return off;
}

// At --scale 3 the window is the picture, 960 x 720 at multiple 3: each VGA
// pixel 3 pixels wide and 3 or 4 high, in no colour but the DAC's, on this
// display's renderer and as a GPU is given the picture alike; and F12 saves
// that picture.
TEST_F(DesktopWindow, IntegerScalingShowsEveryVgaPixelAsASolidBlock) {
  for (const bool gpu : {false, true}) {
    SCOPED_TRACE(gpu ? "enlarged as for a GPU" : "as this renderer is given it");
    std::vector<std::string> env;
    if (gpu) env.push_back("GPU_PRESCALE=1");
    start_game({"--scale", "3", "--integer-scaling", "nomonster"}, env, "", DESKTOP_PROBE);
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    Shot shot;
    for (int attempt = 0; attempt < 40; ++attempt) {
      shot = screenshot(window);
      if (!shot.empty() && is_grey(shot[0][480])) break;
      std::this_thread::sleep_for(37ms);
    }
    // The one-pixel trail: VGA column 160, three screen columns of one
    // colour all the way up from row 100, and beside it plasma, which may
    // by chance be lit like the trail just then. Looked at until the worm has
    // gone up past VGA row 85 and the trail's colour stands out: on a busy
    // machine the window may show its frames late.
    const auto trail_columns_alike = [](const Shot& s) {
      const Pixel t = s[299][480];
      for (int y = 255; y < 300; ++y) {
        for (int x = 480; x < 483; ++x) {
          if (s[y][x].r != t.r || s[y][x].g != t.g || s[y][x].b != t.b) return false;
        }
      }
      return true;
    };
    const auto unlike_beside = [](const Shot& s) {
      const Pixel t = s[299][480];
      int unlike = 0;
      for (int y = 255; y < 300; ++y) {
        for (const int x : {479, 483})
          unlike += s[y][x].r != t.r || s[y][x].g != t.g || s[y][x].b != t.b;
      }
      return unlike;
    };
    const auto shows_trail = [&](const Shot& s) {
      return s.size() == 720 && s[0].size() == 960 && trail_columns_alike(s) &&
             unlike_beside(s) > 80;
    };
    for (auto give_up = std::chrono::steady_clock::now() + 5s;
         !shows_trail(shot) && std::chrono::steady_clock::now() < give_up;) {
      std::this_thread::sleep_for(37ms);
      shot = screenshot(window);
    }
    xdotool("key F12");
    const Shot after = screenshot(window);
    ASSERT_EQ(shot.size(), 720u);
    ASSERT_EQ(shot[0].size(), 960u);
    EXPECT_LE(colour_count(shot), 257);
    EXPECT_EQ(pixels_off_their_block(shot, 0, 0, 3), 0);
    EXPECT_TRUE(trail_columns_alike(shot)) << "the trail is not one VGA column of one colour";
    EXPECT_GT(unlike_beside(shot), 80) << "the trail is wider than its VGA column";

    xdotool("key Escape");
    expect_clean_end(3s, false);
    const std::string path = said_after(err(), "screenshot saved to ");
    ASSERT_FALSE(path.empty()) << err();
    const Shot png = read_png(path);
    ASSERT_EQ(png.size(), 720u);
    ASSERT_EQ(png[0].size(), 960u);
    EXPECT_LE(colour_count(png), 256);
    EXPECT_EQ(pixels_off_their_block(png, 0, 0, 3), 0);
    // The frame shown as the key came: between the window's pictures before
    // and after, which differ only by the plasma's drift.
    const Box whole{0, 0, 959, 719};
    EXPECT_LT(std::min(mean_difference(shot, whole, png), mean_difference(after, whole, png)), 6.0);
  }
}

TEST_F(DesktopWindow, DestroyedByAnotherClientTheGameEndsInOrder) {
  start_probe({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  ASSERT_TRUE(played_frames(10)) << "the game did not get under way";
  xdotool("windowclose " + std::to_string(window));
  expect_clean_end();
}

// The X server killed under the game. Mesa's software GL (Xvfb's) can
// still draw into its image of the window after it has let go of it on the
// request the dead server failed, inside the very call the game made: a
// driver's race, not the game's, kept out of these tests by SDL's own
// renderer, which draws without GL.
const std::string NoGl = "SDL_RENDER_DRIVER=software";

TEST_F(DesktopWindow, LosingTheDisplayEndsWithOneLineAndAFailure) {
  XServer server = start_x_server("1280x1024x24");
  ASSERT_NE(server.x, nullptr);
  start_game({"nomonster"}, {NoGl}, server.name);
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
      {{"--help"}, 0, "Usage: plasmaworm", false}, {{"--version"}, 0, "plasmaworm ", false},
      {{"--window", "0x0"}, 2, "", true},          {{"--scale", "abc", "nomonster"}, 2, "", true},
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

// The worm steered left in time lasts past frame 100, at which, going on up,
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
    PadCommands pad;
    start_probe({"nomonster"}, {}, "", pad.game_end());
    pad.game_started();
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);  // SDL hands gamepad events only to the focused program
    // Each a few frames apart, as SDL looks for pads and reads a virtual
    // pad's state once a frame.
    std::vector<std::string> commands{"plug"};
    commands.insert(commands.end(), c.commands.begin(), c.commands.end());
    for (const std::string& command : commands) {
      ASSERT_TRUE(pad.send(command)) << command;
      ASSERT_TRUE(played_frames(frames_played() + 3)) << "the game ended after " << command;
    }
    EXPECT_TRUE(played_frames(110)) << "the pad did not steer";
    ASSERT_TRUE(pad.send("button 4 1"));  // Back
    expect_clean_end();
  }
}

// Judged by the game's own frames, which a busy machine delays but cannot
// hurry: none while the window is away, and after it, what was left of the
// 100 to the wall, one a retrace.
TEST_F(DesktopWindow, PausedWhileAwayTheGameHoldsAndGoesOnWhenThePlayerIsBack) {
  write_settings("[game]\npause_when_inactive = true\n");
  start_probe();  // straight up: 100 frames
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  // A few frames on, the game has taken in that it has the focus.
  ASSERT_TRUE(played_frames(frames_played() + 3));
  XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(x_, False);
  const auto away = Clock::now();
  std::string title;
  while (Clock::now() < away + 1s && (title = window_title(x_, window)) == "plasmaworm") {
    std::this_thread::sleep_for(10ms);
  }
  const auto paused = Clock::now();
  EXPECT_NE(title.find("paused"), std::string::npos) << title;
  // Away for longer than the game's 100 frames would take.
  std::this_thread::sleep_until(away + 2500ms);
  ASSERT_TRUE(still_playing()) << "the game went on while the player was away";
  const auto back = Clock::now();
  focus(window);
  expect_clean_end();
  const std::vector<std::int64_t> frames = read_frame_times(frames_path());
  ASSERT_EQ(frames.size(), 100u) << "the worm did not run straight into the wall";
  EXPECT_EQ(frames_after(frames, paused), frames_after(frames, back)) << "frames while away";
  // The schedule starts again as the player is back: the frames left come
  // one a retrace, not hurried to catch up with the time away (a retrace
  // less, for a first frame that a busy machine woke late).
  const std::size_t rest = frames_after(frames, back);
  ASSERT_GT(rest, 50u);
  EXPECT_GT(frames.back() - frames[frames.size() - rest],
            static_cast<std::int64_t>(rest - 2) * RetraceNs);
}

TEST_F(DesktopWindow, ArrowKeysSteerWhenTheSettingsSaySo) {
  write_settings("[keys]\narrows_steer = true\n");
  start_probe({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  xdotool("key Left");
  // Past frame 100, where the worm going on up would have met the wall.
  EXPECT_TRUE(played_frames(110)) << "the arrow did not steer";
  xdotool("key Escape");
  expect_clean_end();
  EXPECT_TRUE(read_file(keys_path()).starts_with("52\n")) << "the arrow did not type the 4";
}

// Once with the picture as this display's renderer is given it, once
// enlarged as a GPU's is.
TEST_F(DesktopWindow, F12SavesThePictureAsTheWindowShowsIt) {
  for (const bool gpu : {false, true}) {
    SCOPED_TRACE(gpu ? "enlarged as for a GPU" : "as this renderer is given it");
    std::vector<std::string> env;
    if (gpu) env.push_back("GPU_PRESCALE=1");
    start_probe({}, env);
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    // The wall grey by now, and the plasma slow.
    ASSERT_TRUE(played_frames(30)) << "the game did not get under way";
    const auto before = screenshot(window);
    xdotool("key F12");
    const auto after = screenshot(window);
    expect_clean_end(3s, false);
    EXPECT_EQ(read_file(keys_path()), "") << "F12 reached the game";
    const std::string path = said_after(err(), "screenshot saved to ");
    ASSERT_FALSE(path.empty()) << err();
    EXPECT_EQ(path.rfind(dir_ + "/pictures/plasmaworm/plasmaworm-", 0), 0u) << path;
    const auto png = read_png(path);
    const Box shown = lit_area(before);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(int(png[0].size()), shown.right - shown.left + 1);
    EXPECT_EQ(int(png.size()), shown.bottom - shown.top + 1);
    EXPECT_NEAR(double(png[0].size()) / png.size(), 4.0 / 3.0, 0.01);
    // The frame shown as the key came: between the window's pictures before
    // and after, which differ only by the plasma's slow drift.
    EXPECT_LT(std::min(mean_difference(before, shown, png), mean_difference(after, shown, png)),
              6.0);
  }
}

// The game steered left, then down at frame 100, lasts 199 frames, 2.84 s;
// in one run F9 records 1.2 s of it, in the other nothing is recorded, and
// both keep every retrace as well. The recording's length is judged by the
// game's own frames around each press, which a busy machine delays but
// cannot put out of step.
TEST_F(DesktopWindow, F9RecordsTheGameAtItsRealSpeedWithoutCostingItARetrace) {
  int missed[2] = {};
  std::size_t frames[2] = {};
  // The fewest and the most frames played between the two presses.
  std::size_t shortest = 0, longest = 0;
  for (const bool recording : {false, true}) {
    SCOPED_TRACE(recording ? "recording" : "not recording");
    start_probe({"nomonster"}, {"KEY_SCRIPT=0:52,100:50"});
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    if (recording) {
      const std::size_t before_start = frames_played();
      xdotool("key F9");
      ASSERT_TRUE(says("recording to ")) << err();
      const std::size_t started = frames_played();
      ASSERT_TRUE(played_frames(started + 84)) << "the game ended while recording";
      const std::size_t before_stop = frames_played();
      xdotool("key F9");
      ASSERT_TRUE(says("recording saved to ")) << err();
      shortest = before_stop - started;
      longest = frames_played() - before_start;
    }
    expect_clean_end(5s, false);
    EXPECT_EQ(read_file(keys_path()), "52\n50\n") << "the game read more than the 4 and the 2";
    const auto frame_times = read_frame_times(frames_path());
    frames[recording] = frame_times.size();
    missed[recording] = missed_retraces(frame_times);
  }
  EXPECT_GT(frames[0], 150u);
  EXPECT_GT(frames[1], 150u);
  EXPECT_LE(missed[1], missed[0] + 2) << "retraces missed while recording";
  EXPECT_LE(missed[1], 4);

  const std::string path = said_after(err(), "recording saved to ");
  ASSERT_FALSE(path.empty()) << err();
  EXPECT_EQ(said_after(err(), "recording to "), path);
  // The window's 4:3, as F12 saves it: every fifth VGA row shown twice.
  const GifTiming gif = read_gif(path);
  EXPECT_EQ(gif.width, 320);
  EXPECT_EQ(gif.height, 240);
  EXPECT_EQ(gif.rows_as_above, 40);
  // Every 2nd retrace of those between the two presses of F9, at 70.086 a
  // second: 2 or 3 hundredths each.
  EXPECT_GE(gif.frames + 1, int(shortest / 2)) << shortest << " to " << longest << " frames";
  EXPECT_LE(gif.frames, int(longest / 2) + 1) << shortest << " to " << longest << " frames";
  int total = 0;
  for (const int delay : gif.delays) {
    EXPECT_TRUE(delay == 2 || delay == 3) << delay;
    total += delay;
  }
  EXPECT_NEAR(total / 100.0, gif.frames * 2 / 70.086, 0.011);
}

// The cursor the pointer shows now, wherever it is: blank when every pixel
// of its image is transparent.
bool cursor_shows(Display* x) {
  XFixesCursorImage* image = XFixesGetCursorImage(x);
  if (!image) return true;
  bool lit = false;
  for (int i = 0; i < image->width * image->height && !lit; ++i)
    lit = (image->pixels[i] >> 24) != 0;
  XFree(image);
  return lit;
}

// Waits until the deadline for the cursor to hide; when it did, if it did.
std::optional<Clock::time_point> cursor_hides(Display* x, Clock::time_point deadline) {
  while (cursor_shows(x)) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
  return Clock::now();
}

// The worm goes round the screen for 14 s: time for the cursor to sit still
// over the window for 2 s.
// (In fullscreen it is hidden throughout; Xvfb has no window manager to put
// the window into fullscreen, so that is not seen here.)
TEST_F(DesktopWindow, TheCursorHidesOverTheWindowAfterTwoStillSeconds) {
  start_probe({"nomonster"}, {RoundTheScreen});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  // The game cannot take in the motion before it is sent.
  const auto moved = Clock::now();
  xdotool("mousemove --window " + std::to_string(window) + " 400 300");
  ASSERT_TRUE(played_frames(frames_played() + 3));
  EXPECT_TRUE(cursor_shows(x_)) << "hidden while the mouse moves";
  const auto hidden = cursor_hides(x_, moved + 2700ms);
  ASSERT_TRUE(hidden) << "still shown after 2 s without motion";
  EXPECT_GE(*hidden - moved, 2s) << "hidden before 2 s without motion";
  xdotool("mousemove --window " + std::to_string(window) + " 420 320");
  ASSERT_TRUE(played_frames(frames_played() + 3));
  EXPECT_TRUE(cursor_shows(x_)) << "not back with the mouse's motion";
  ASSERT_TRUE(still_playing());
  xdotool("key Escape");
  expect_clean_end();
}

// The settings file edited while the game runs: when the window is
// remembered, the edit stays and only the window's keys change.
TEST_F(DesktopWindow, SettingsEditedDuringTheGameStayWhenTheWindowIsRemembered) {
  write_settings("[window]\nwidth = 640\nheight = 480\n");
  start_game({"nomonster"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  const std::string edited =
      "# mine\n[window]\nwidth = 640\nheight = 480\n[picture]\nscaling = integer\n";
  write_settings(edited);
  xdotool("windowsize " + std::to_string(window) + " 800 600");
  std::this_thread::sleep_for(200ms);
  close_and_expect_end(window);
  const std::string saved = read_file(settings_path());
  for (const char* line :
       {"# mine\n", "[picture]\nscaling = integer\n", "width = 800\n", "height = 600\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  }
}

// The display lost, before the window or under the game: the game ends in
// order as a failure, one line says why, the game played so far is kept and
// no temporary is left beside it.
TEST_F(DesktopWindow, ALostDisplayKeepsTheGamePlayedAndLeavesNoTemporary) {
  const std::string kept = dir_ + "/kept/game.pwgame";
  std::filesystem::create_directories(dir_ + "/kept");
  const auto check_end = [&](const char* said) {
    const std::optional<int> status = game_exit(10s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    const std::vector<std::string> lines = lines_of(err());
    ASSERT_EQ(lines.size(), 1u) << err();
    EXPECT_EQ(lines[0].rfind(said, 0), 0u) << lines[0];
    EXPECT_EQ(read_file(kept).rfind("plasmaworm game\n", 0), 0u) << read_file(kept);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/kept"))
      left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"game.pwgame"});
    std::filesystem::remove(kept);
  };
  start_game({"--record", kept, "nomonster"}, {}, ":99999");
  check_end("plasmaworm: cannot open a window: ");

  XServer server = start_x_server("1280x1024x24");
  ASSERT_NE(server.x, nullptr);
  start_game({"--record", kept, "nomonster"}, {NoGl}, server.name);
  ASSERT_NE(find_window(10s, server.x), 0u) << err();
  XCloseDisplay(server.x);
  server.x = nullptr;
  stop_x_server(server);
  check_end("plasmaworm: lost the X display");
}

}  // namespace
