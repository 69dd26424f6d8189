// --title-card in a real window on Xvfb: the card that waits for the
// player, the game it starts, the text screen the game leaves, and the next
// game on Enter; Esc and the window's close button on the cards.
#include "tests/desktop_session.h"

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

// Esc or the close button on the title card quit without a game; without
// its font the card is plain, says so once, and waits all the same.
TEST_F(DesktopCards, EscOrClosingOnTheTitleCardQuitsWithoutAGameAndAMissingFontGivesAPlainCard) {
  struct Case {
    const char* font;  // none: the usual one
    bool close;        // the close button, else Esc
    const char* said;  // the start of what stderr says, if anything
  };
  for (const Case& c : {Case{nullptr, false, ""}, Case{nullptr, true, ""},
                        Case{"/nonexistent/font.psf.gz", false,
                             "plasmaworm: the cards are plain: cannot read /nonexistent/"},
                        Case{"/etc/hostname", true, "plasmaworm: the cards are plain: /etc/"}}) {
    SCOPED_TRACE(std::string(c.font ? c.font : "the usual font") +
                 (c.close ? ", closed" : ", Esc"));
    std::vector<std::string> env;
    if (c.font) env.push_back(std::string("CONSOLE_FONT=") + c.font);
    start_cards(env);
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    if (c.font) {
      EXPECT_TRUE(title_is(window, "plasmaworm (press a key to start, Esc quits)", 3s))
          << window_title(x_, window);
      EXPECT_EQ(lit_area(screenshot(window)).right, -1) << "a plain card is black";
    } else {
      EXPECT_TRUE(card_drawn(window));
    }
    if (c.close)
      close_window(window);
    else
      xdotool("key Escape");
    const std::optional<int> status = game_exit(5s);
    ASSERT_TRUE(status) << "the title card did not quit";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(out(), "");
    EXPECT_FALSE(file_exists(frames_path())) << "a game was played";
    const std::string said = err();
    EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said[0] ? 1 : 0) << said;
  }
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
