// The window's own keys that the game never sees, on Xvfb: Pause, which
// holds the game as the PC's BIOS does, and the title that tells what F9
// and F12 are doing.
#include "tests/desktop_session.h"

namespace {

using namespace desktop;

class DesktopHostKeys : public DesktopGame {};

// The keyless game runs into the top wall at frame 100. Paused near frame
// 20 it holds, its picture still, for 3 s, while F12 saves it; what ends
// the pause (a 4 or the pad's left, which would steer it left) is not
// typed, and the game ends as the keyless one, its 100 frames played
// around the pause.
TEST_F(DesktopHostKeys, PauseHoldsTheGameUntilTheNextKeyWhichTheGameNeverSees) {
  struct Case {
    const char* what;
    std::vector<std::string> pad;  // the virtual pad's commands, else the key 4
  };
  for (const Case& c : {Case{"a key", {}}, Case{"the D-pad", {"button 13 1", "button 13 0"}}}) {
    SCOPED_TRACE(c.what);
    PadCommands pad;
    start_probe({}, {}, "", pad.game_end());
    pad.game_started();
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    if (!c.pad.empty()) {
      ASSERT_TRUE(pad.send("plug"));
    }
    ASSERT_TRUE(played_frames(10)) << "the game did not get under way";
    xdotool("key Pause");
    ASSERT_TRUE(title_is(window, "plasmaworm (paused)")) << window_title(x_, window);
    const auto before = screenshot(window);
    // F12 saves the held picture at once, and does not end the pause.
    xdotool("key F12");
    EXPECT_TRUE(title_comes(window, [](const std::string& title) {
      return title.starts_with("plasmaworm (paused, saved plasmaworm-");
    })) << window_title(x_, window);
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(still_playing()) << "the game went on while paused";
    const auto after = screenshot(window);
    EXPECT_NE(lit_area(after).right, -1) << "the picture went";
    EXPECT_TRUE(before.size() == after.size() &&
                std::equal(before.begin(), before.end(), after.begin(),
                           [](const auto& a, const auto& b) {
                             return std::equal(a.begin(), a.end(), b.begin(),
                                               [](const Pixel& p, const Pixel& q) {
                                                 return p.r == q.r && p.g == q.g && p.b == q.b;
                                               });
                           }))
        << "the picture moved while paused";
    if (c.pad.empty()) xdotool("key 4");
    // The pad's button let go of only once the pause has ended: SDL reads a
    // virtual pad's state once a frame, and a busy machine may skip one.
    for (std::size_t i = 0; i < c.pad.size(); ++i) {
      if (i + 1 == c.pad.size()) {
        EXPECT_TRUE(title_is(window, "plasmaworm")) << window_title(x_, window);
      }
      ASSERT_TRUE(pad.send(c.pad[i])) << c.pad[i];
    }
    EXPECT_TRUE(title_is(window, "plasmaworm")) << window_title(x_, window);
    expect_clean_end(5s, false);
    EXPECT_EQ(read_file(keys_path()), "") << "what ended the pause reached the game";
    const std::vector<std::int64_t> frames = read_frame_times(frames_path());
    ASSERT_EQ(frames.size(), 100u);
    std::size_t gap = 1;
    for (std::size_t i = 2; i < frames.size(); ++i)
      if (frames[i] - frames[i - 1] > frames[gap] - frames[gap - 1]) gap = i;
    EXPECT_GT(frames[gap] - frames[gap - 1], 2'900'000'000) << "no pause of 3 s between the frames";
    EXPECT_GT(gap, 3u);
    EXPECT_LT(gap, 60u);
  }
}

// Going round the screen, the worm lasts 14 s without the band: time for a
// recording and a screenshot, each told in the title.
TEST_F(DesktopHostKeys, TheTitleSaysWhileF9RecordsAndNamesF12sScreenshotForTwoSeconds) {
  start_probe({"nomonster"}, {RoundTheScreen});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  xdotool("key F9");
  EXPECT_TRUE(title_is(window, "plasmaworm (recording)")) << window_title(x_, window);
  xdotool("key F9");
  EXPECT_TRUE(title_is(window, "plasmaworm")) << window_title(x_, window);
  xdotool("key F12");
  const auto saved = title_comes(window, [](const std::string& title) {
    return title.starts_with("plasmaworm (saved plasmaworm-") && title.ends_with(".png)");
  });
  ASSERT_TRUE(saved) << window_title(x_, window);
  const std::string title = window_title(x_, window);
  const auto back = title_is(window, "plasmaworm", 3s);
  ASSERT_TRUE(back) << window_title(x_, window);
  const double named = std::chrono::duration<double>(*back - *saved).count();
  EXPECT_GT(named, 1.8);
  EXPECT_LT(named, 2.6);
  ASSERT_TRUE(still_playing());
  xdotool("key Escape");
  expect_clean_end(5s, false);
  // The name in the title is the file's that stderr names.
  const std::string said = err();
  const std::size_t slash = said.find("/plasmaworm-", said.find("screenshot saved to "));
  ASSERT_NE(slash, std::string::npos) << said;
  const std::string name = said.substr(slash + 1, said.find('\n', slash) - slash - 1);
  EXPECT_EQ(title, "plasmaworm (saved " + name + ")");
}

}  // namespace
