// --title-card in a real window on Xvfb: the card that waits for the
// player, the game it starts, the text screen the game leaves, and the next
// game on Enter; Esc and the window's close button on the cards.
#include "tests/desktop_session.h"

#include <set>

#include "tests/vga_glyphs.h"
#include "tests/window_png.h"

namespace {

using namespace desktop;

class DesktopCards : public DesktopGame {
 protected:
  // The probe, which writes its frames' times and the keys the game read.
  void start_cards(std::vector<std::string> env = {}) {
    start_probe({"--title-card", "--record", dir_ + "/kept.pwgame"}, std::move(env));
  }
  // Waits up to limit for standard output to hold n credit lines.
  bool credits_printed(int n, std::chrono::milliseconds limit = 5s) {
    std::string all;
    for (int i = 0; i < n; ++i) all += Credit;
    const auto deadline = Clock::now() + limit;
    while (out() != all) {
      if (Clock::now() >= deadline || !still_playing()) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
  bool card_drawn(Window window);
  // The game that was played was the keyless one: straight up into the wall
  // at frame 100, reading no key.
  void expect_keyless_game() {
    EXPECT_EQ(read_frame_times(frames_path()).size(), 100u);
    EXPECT_EQ(read_file(keys_path()), "") << "a key reached the game";
  }
};

// The processor time a process has had, user and system, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::istringstream stat(read_file("/proc/" + std::to_string(pid) + "/stat"));
  std::string field;
  long ticks = 0;
  // After the name in brackets (which has no spaces here), fields 14 and 15.
  for (int i = 1; i <= 15 && stat >> field; ++i)
    if (i >= 14) ticks += std::stol(field);
  return ticks;
}

struct TextShot {
  int lit_rows_top = 0, lit_rows_middle = 0;  // rows with something lit
  bool only_greys = true;                     // text mode's black, grey and white
  double bottom_row_grey = 0;                 // the share of the last lit row that is grey
  int height = 0;
};

// What a window shot shows of a text screen, looked at by the rows of the
// lit area: the first tenth, the middle (15 % to 85 %) and the last row.
TextShot look_at_text(const std::vector<std::vector<Pixel>>& shot) {
  TextShot seen;
  const Box lit = lit_area(shot);
  if (lit.right < 0) return seen;
  seen.height = lit.bottom - lit.top + 1;
  for (int y = lit.top; y <= lit.bottom; ++y) {
    bool lit_row = false;
    for (int x = lit.left; x <= lit.right; ++x) {
      const Pixel& p = shot[y][x];
      lit_row = lit_row || !is_black(p);
      seen.only_greys = seen.only_greys && p.r == p.g && p.g == p.b;
    }
    const double at = double(y - lit.top) / seen.height;
    seen.lit_rows_top += lit_row && at < 0.1;
    seen.lit_rows_middle += lit_row && at > 0.15 && at < 0.85;
  }
  int grey = 0;
  for (int x = lit.left; x <= lit.right; ++x) grey += is_grey(shot[lit.bottom][x]);
  seen.bottom_row_grey = double(grey) / (lit.right - lit.left + 1);
  return seen;
}

// Text everywhere, in text mode's colours, and none of the game's.
bool shows_a_text_card(const std::vector<std::vector<Pixel>>& shot) {
  const TextShot seen = look_at_text(shot);
  return seen.height > 0 && seen.only_greys && seen.lit_rows_middle > 0;
}

// Looked at until the card is drawn: a busy machine may take a while.
bool DesktopCards::card_drawn(Window window) {
  for (const auto give_up = Clock::now() + 3s; !shows_a_text_card(screenshot(window));) {
    if (Clock::now() >= give_up) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

TEST_F(DesktopCards, TheCardWaitsTheStartingKeyIsNotTypedTheTextScreenStaysAndEnterPlaysAgain) {
  start_cards();
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  // Once drawn, the card stands still, and costs next to nothing; a game
  // would have met the top wall in the 2 s it is watched.
  ASSERT_TRUE(card_drawn(window)) << "no title card in the window";
  const long ticks = cpu_ticks(game_);
  std::this_thread::sleep_for(2s);
  EXPECT_LT(cpu_ticks(game_) - ticks, sysconf(_SC_CLK_TCK) / 10) << "ticks waiting on the card";
  ASSERT_TRUE(still_playing()) << err();
  EXPECT_EQ(out(), "") << "a game ran on the title card";
  EXPECT_FALSE(file_exists(frames_path()));
  EXPECT_TRUE(shows_a_text_card(screenshot(window))) << "no title card in the window";

  xdotool("key 4");  // would steer left, 160 frames to the wall, if typed
  ASSERT_TRUE(credits_printed(1)) << "the game did not end: " << out();
  expect_keyless_game();
  // The window stays, on the text screen the game left: the credit line at
  // its top, the host's line in black on grey at its bottom, nothing between.
  // Looked at until the text screen is drawn over the game's last picture.
  const auto text_screen = [](const TextShot& t) {
    return t.only_greys && t.lit_rows_middle == 0 && t.bottom_row_grey > 0.9;
  };
  TextShot text;
  for (const auto give_up = Clock::now() + 3s;
       !text_screen(text = look_at_text(screenshot(window))) && Clock::now() < give_up;)
    std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(still_playing());
  EXPECT_TRUE(text.only_greys);
  EXPECT_GT(text.lit_rows_top, 5) << "no credit line";
  EXPECT_EQ(text.lit_rows_middle, 0);
  EXPECT_GT(text.bottom_row_grey, 0.9) << "no line of the host's at the bottom";
  // Keys other than Enter and Esc leave it as it is.
  std::remove(frames_path().c_str());
  xdotool("key 6 space");
  ASSERT_TRUE(game_took_events(x_, window)) << "the keys never reached the game";
  EXPECT_TRUE(still_playing());
  EXPECT_EQ(out(), Credit);
  EXPECT_FALSE(file_exists(frames_path())) << "a game started";

  xdotool("key Return");
  ASSERT_TRUE(credits_printed(2)) << "no second game: " << out();
  expect_keyless_game();
  xdotool("key Escape");
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status) << "Esc on the text screen did not quit";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(out(), std::string(Credit) + Credit);
  EXPECT_EQ(err(), "");
  // The game kept is the last, which had no key.
  EXPECT_EQ(read_file(dir_ + "/kept.pwgame"), "plasmaworm game\nwords:\nkeys:\n");
}

// Esc or the close button on the title card quit without a game.
TEST_F(DesktopCards, EscOrClosingOnTheTitleCardQuitsWithoutAGame) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closed" : "Esc");
    start_cards();
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    EXPECT_TRUE(card_drawn(window));
    if (close)
      close_window(window);
    else
      xdotool("key Escape");
    const std::optional<int> status = game_exit(5s);
    ASSERT_TRUE(status) << "the title card did not quit";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(out(), "");
    EXPECT_FALSE(file_exists(frames_path())) << "a game was played";
    EXPECT_EQ(err(), "");
  }
}

// What a text card's picture shows in a cell: '#' where it is lit in ink,
// '.' where it is paper, '?' for any other colour.
std::string cell_rows(const std::vector<std::vector<Pixel>>& picture, int row, int column,
                      const Pixel& ink, const Pixel& paper) {
  std::string rows;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Pixel& p = picture[row * 16 + y][column * 8 + x];
      const auto is = [&p](const Pixel& colour) {
        return p.r == colour.r && p.g == colour.g && p.b == colour.b;
      };
      rows += is(ink) ? '#' : is(paper) ? '.' : '?';
    }
    rows += '\n';
  }
  return rows;
}

std::string glyph_rows(const vga_glyphs::Picture& glyph) {
  std::string rows;
  for (const std::string_view row : glyph) (rows += row) += '\n';
  return rows;
}

// The cards carry their font inside the program: with no console font on the
// machine (the system's font folder hidden under an empty one, in a mount
// namespace of the game's own), the title card and the text screen draw
// their text in the VGA's glyphs, as F12's pictures of them show cell by cell.
TEST_F(DesktopCards, TheCardsDrawTheirTextInTheVgaFontWithNoFontOnTheMachine) {
  constexpr const char* Fonts = "/usr/share/consolefonts";
  if (std::system("unshare --user --map-root-user --mount true 2>/dev/null") != 0)
    GTEST_SKIP() << "no user namespaces here: the system's fonts cannot be hidden";
  const std::string hide_fonts = std::string("if [ -d ") + Fonts + " ]; then mount -t tmpfs none " +
                                 Fonts + " || exit 99; fi; ls -A " + Fonts +
                                 " 2>/dev/null | grep -q . && exit 98; exec \"$@\"";
  start_game({"--user", "--map-root-user", "--mount", "sh", "-c", hide_fonts, "sh", DESKTOP_PROBE,
              "--title-card"},
             {"FRAME_TIMES=" + frames_path(), "KEYS_READ=" + keys_path()}, "", "unshare");
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  ASSERT_TRUE(card_drawn(window)) << "no title card in the window: " << err();

  std::set<std::string> saved;
  // F12's picture of the card now showing: text mode's 640 x 400.
  const auto card_picture = [&]() {
    xdotool("key F12");
    std::string path;
    for (const auto give_up = Clock::now() + 3s; path.empty() && Clock::now() < give_up;) {
      std::this_thread::sleep_for(50ms);
      std::error_code no_folder_yet;
      for (const auto& entry :
           std::filesystem::directory_iterator(dir_ + "/pictures/plasmaworm", no_folder_yet))
        if (entry.path().extension() == ".png" && saved.insert(entry.path()).second)
          path = entry.path();
    }
    return path.empty() ? std::vector<std::vector<Pixel>>{} : read_png(path);
  };
  constexpr Pixel Black{0, 0, 0}, Grey{0xaa, 0xaa, 0xaa}, White{0xff, 0xff, 0xff};
  struct Cell {
    int row, column;
    const vga_glyphs::Picture& glyph;
  };

  // "P L A S M A W O R M", white, centred on row 4 from column 30.
  const auto title = card_picture();
  ASSERT_EQ(title.size(), 400u) << "no picture of the title card: " << err();
  ASSERT_EQ(title[0].size(), 640u);
  for (const Cell& c : {Cell{4, 34, vga_glyphs::A}, Cell{4, 38, vga_glyphs::M},
                        Cell{4, 35, vga_glyphs::Blank}, Cell{0, 0, vga_glyphs::Blank}}) {
    SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
    EXPECT_EQ(cell_rows(title, c.row, c.column, White, Black), glyph_rows(c.glyph));
  }

  xdotool("key 4");
  ASSERT_TRUE(credits_printed(1)) << "the game did not end: " << out() << err();
  // The text screen replaces the game's last picture: its host's line shows.
  for (const auto give_up = Clock::now() + 3s;
       look_at_text(screenshot(window)).bottom_row_grey < 0.9 && Clock::now() < give_up;)
    std::this_thread::sleep_for(50ms);
  // "This plasma was made by Morlu / VKD", grey, on row 1 from column 0.
  const auto text = card_picture();
  ASSERT_EQ(text.size(), 400u) << "no picture of the text screen: " << err();
  for (const Cell& c :
       {Cell{1, 0, vga_glyphs::T}, Cell{1, 1, vga_glyphs::h}, Cell{1, 4, vga_glyphs::Blank},
        Cell{1, 24, vga_glyphs::M}, Cell{1, 30, vga_glyphs::Slash}, Cell{1, 34, vga_glyphs::D},
        Cell{1, 35, vga_glyphs::Blank}, Cell{0, 0, vga_glyphs::Blank}}) {
    SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
    EXPECT_EQ(cell_rows(text, c.row, c.column, Grey, Black), glyph_rows(c.glyph));
  }
  xdotool("key Escape");
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(out(), Credit);
}

// A key still held as the window opens (the Enter that started ./play, an
// Esc) neither starts nor quits the title card, however long it repeats:
// the card waits for a key pressed once it is there.
TEST_F(DesktopCards, AKeyHeldAsTheWindowOpensIsNotTheCardsAnswer) {
  for (const char* key : {"Return", "Escape"}) {
    SCOPED_TRACE(key);
    xdotool(std::string("keydown ") + key);
    start_cards();
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    std::this_thread::sleep_for(1s);  // the key repeats meanwhile
    xdotool(std::string("keyup ") + key);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(still_playing()) << "the held key quit the card";
    EXPECT_EQ(out(), "") << "the held key started a game";
    xdotool("key 4");
    ASSERT_TRUE(credits_printed(1)) << "a key pressed on the card did not start the game";
    expect_keyless_game();
    xdotool("key Escape");
    const std::optional<int> status = game_exit(5s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    std::remove(frames_path().c_str());
  }
}

// F12 on a card saves the card's picture, text mode's 640 x 400; F9 has no
// game to record there, and says so on stderr and in the title.
TEST_F(DesktopCards, F12SavesTheCardAndF9SaysThereIsNoGameToRecord) {
  start_cards();
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  xdotool("key F12");
  std::string saved;
  for (const auto give_up = Clock::now() + 3s; saved.empty() && Clock::now() < give_up;) {
    std::this_thread::sleep_for(50ms);
    if (std::filesystem::exists(dir_ + "/pictures/plasmaworm"))
      for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/pictures/plasmaworm"))
        if (entry.path().extension() == ".png") saved = entry.path().string();
  }
  ASSERT_FALSE(saved.empty()) << "no screenshot of the card: " << err();
  const std::string png = read_file(saved);
  ASSERT_GT(png.size(), 24u);
  const auto big_endian = [&png](std::size_t at) {
    return (std::uint32_t(std::uint8_t(png[at])) << 24) |
           (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
  };
  EXPECT_EQ(big_endian(16), 640u);
  EXPECT_EQ(big_endian(20), 400u);

  xdotool("key F9");
  EXPECT_TRUE(title_is(window, "plasmaworm (no game to record on the card)"));
  EXPECT_TRUE(still_playing());
  EXPECT_EQ(out(), "") << "F12 or F9 started a game";
  xdotool("key Escape");
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(err(), "plasmaworm: screenshot saved to " + saved +
                       "\nplasmaworm: F9 records a game: there is none on the card\n");
}

}  // namespace
