// Whole games on the headless display with a scripted keyboard.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/game.h"
#include "game/run_game.h"
#include "game/wall.h"
#include "palette/base_palette.h"
#include "palette/colours.h"
#include "platform/hosts/headless/headless.h"
#include "tests/credit_line.h"
#include "tools/replay/replay.h"
#include "tools/replay/sha256.h"

namespace {

ReplayResult play(const std::string& script, std::vector<std::string> words = {},
                  std::optional<std::uint64_t> max_frames = {}) {
  ReplayOptions options;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, options.keys, error)) << error;
  options.words = std::move(words);
  options.max_frames = max_frames;
  ReplayResult result = play_replay(options, nullptr);
  EXPECT_TRUE(result.final_state);
  EXPECT_EQ(result.output, Credit);
  EXPECT_EQ(result.exit_status, 0);
  return result;
}

bool is_wall(int x, int y) { return x == 0 || x == 319 || y == 0 || y == 199; }

struct Ending {
  const char* script;
  std::vector<std::string> words;
  int frames;
  const char* end;
  int x, y;
  Direction heading;
};

// Where each game ends, worked out from the rules by hand: the worm starts at
// (160, 100) heading up, moves once per iteration, and the collision test of
// the iteration after it reaches the wall ends the game.
TEST(Game, EndsWhereTheRulesSay) {
  const Ending endings[] = {
      {"", {}, 100, "collision", 160, 0, Direction::Up},
      {"", {"nomonster"}, 100, "collision", 160, 0, Direction::Up},
      {"0:56", {}, 100, "collision", 160, 0, Direction::Up},
      {"0:52", {"nomonster"}, 160, "collision", 0, 100, Direction::Left},
      {"0:54", {"nomonster"}, 159, "collision", 319, 100, Direction::Right},
      {"0:50", {"nomonster"}, 99, "collision", 160, 199, Direction::Down},
      // Esc: its iteration completes, the worm moves once more, then the end.
      {"0:esc", {}, 1, "esc", 160, 99, Direction::Up},
      {"0:27", {"nomonster"}, 1, "esc", 160, 99, Direction::Up},
      // Esc on the move into the wall: no collision test follows.
      {"99:27", {}, 100, "esc", 160, 0, Direction::Up},
      // Turning back onto the trail left one iteration before.
      {"5:50", {"nomonster"}, 6, "collision", 160, 96, Direction::Down},
      // Neither code of an arrow key steers, and each uses up a frame's read.
      {"0:0,0:72,3:0,3:75", {}, 100, "collision", 160, 0, Direction::Up},
      // Typed faster than the frames: one code an iteration, in order.
      {"0:52,0:56", {"nomonster"}, 101, "collision", 159, 0, Direction::Up},
      {"0:52,0:0,0:56", {"nomonster"}, 102, "collision", 158, 0, Direction::Up},
      {"20:54,20:27", {"nomonster"}, 22, "esc", 162, 80, Direction::Right},
  };
  for (const Ending& e : endings) {
    const ReplayResult result = play(e.script, e.words);
    const FinalState& last = *result.final_state;
    SCOPED_TRACE(std::string("script '") + e.script + "'" + (e.words.empty() ? "" : " nomonster"));
    EXPECT_EQ(last.worm.frame_counter, e.frames);
    EXPECT_STREQ(end_reason(last.worm), e.end);
    EXPECT_EQ(last.worm.x, e.x);
    EXPECT_EQ(last.worm.y, e.y);
    EXPECT_EQ(last.worm.heading, e.heading);
  }
}

TEST(Game, StraightRunLeavesItsTrailTheWallAndAMatchingScreen) {
  for (bool nomonster : {false, true}) {
    const ReplayResult result =
        play("", nomonster ? std::vector<std::string>{"nomonster"} : std::vector<std::string>{});
    const FinalState& last = *result.final_state;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const int i = y * 320 + x;
        ASSERT_EQ(last.screen.pixels[i], last.shadow.pixels[i]) << x << "," << y;
        if (is_wall(x, y)) {
          ASSERT_EQ(last.shadow.pixels[i], WallColour) << x << "," << y;
        }
      }
    }
    if (nomonster) {
      // Without the band nothing eats the trail: the whole column stays.
      for (int y = 1; y <= 100; ++y) EXPECT_EQ(last.shadow.pixels[y * 320 + 160], TrailColour) << y;
    }
    // 256 ramp writes and the white band at start-up, then per frame 255 ramp
    // writes, 4 white, trail colour and wall grey (no white with nomonster).
    EXPECT_EQ(last.palette_writes, nomonster ? 256u + 100u * 257u : 260u + 100u * 261u);
    // Frame 99 is the last drawn: the band it left, the grey of 99 % 75 = 24.
    EXPECT_EQ(last.band.indices, nomonster ? NoMonsterBand.indices : band_for_frame(99).indices);
    EXPECT_EQ(last.dac[255], (std::array<std::uint8_t, 3>{9, 9, 9}));
  }
}

TEST(Game, FrameLimitStopsTheGameAndShutsDownAsUsual) {
  const ReplayResult ten = play("", {}, 10);
  EXPECT_EQ(ten.final_state->worm.frame_counter, 10);
  EXPECT_STREQ(end_reason(ten.final_state->worm), "limit");
  EXPECT_EQ(ten.final_state->worm.y, 90);

  const ReplayResult none = play("0:27", {}, 0);
  EXPECT_EQ(none.final_state->worm.frame_counter, 0);
  EXPECT_STREQ(end_reason(none.final_state->worm), "limit");
  EXPECT_EQ(none.final_state->palette_writes, 260u);
}

// Plays a game a frame at a time, looking at it between frames.
class WatchedGame : public ::testing::Test {
 protected:
  void SetUp() override { headless_reset(); }
  void TearDown() override { headless_reset(); }
  void start(std::vector<const char*> words = {}) {
    words.insert(words.begin(), "plasmaworm");
    ASSERT_TRUE(start_game(game_, static_cast<int>(words.size()), words.data()));
  }
  Game game_;
};

TEST_F(WatchedGame, StartsWithTheWallInBothBuffersAndTheWormAtTheCentre) {
  start();
  EXPECT_EQ(game_.worm.frame_counter, 0);
  EXPECT_EQ(game_.worm.x, 160);
  EXPECT_EQ(game_.worm.y, 100);
  EXPECT_EQ(game_.worm.heading, Direction::Up);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int i = y * 320 + x;
      // Nothing but the wall is drawn yet.
      const std::uint8_t expected = is_wall(x, y) ? WallColour : 0;
      ASSERT_EQ(game_.shadow->pixels[i], expected) << x << "," << y;
      ASSERT_EQ(screen().pixels[i], expected) << x << "," << y;
    }
  }
  // The first frame marks the start pixel, then moves the worm off it.
  ASSERT_TRUE(play_frame(game_));
  EXPECT_EQ(game_.shadow->pixels[100 * 320 + 160], TrailColour);
  EXPECT_EQ(screen().pixels[100 * 320 + 160], TrailColour);
  EXPECT_EQ(game_.worm.y, 99);
  end_game(game_);
}

TEST_F(WatchedGame, EveryFrameKeepsScreenAndShadowAlikeWithOnlyGameValues) {
  // A square spiral outwards, legs 10, 10, 20, 20, 30, ... long, that never
  // meets its own trail but crosses the band again and again.
  std::vector<std::pair<int, char>> turns;
  const char headings[] = {'4', '2', '6', '8'};
  int frame = 0;
  for (int leg = 0; leg < 34; ++leg) {
    frame += 10 * (leg / 2 + 1);
    turns.emplace_back(frame, headings[leg % 4]);
  }
  int frames_done = 0;
  std::size_t next_turn = 0;
  start();
  while (play_frame(game_)) {
    for (int i = 0; i < ScreenSize; ++i) {
      const std::uint8_t v = game_.shadow->pixels[i];
      ASSERT_EQ(screen().pixels[i], v) << i;
      ASSERT_GE(v, 3) << i;
      if (is_wall(i % 320, i / 320)) {
        ASSERT_EQ(v, WallColour) << i;
      }
    }
    ++frames_done;
    if (next_turn < turns.size() && turns[next_turn].first == frames_done) {
      headless_queue_key(static_cast<std::uint8_t>(turns[next_turn++].second));
    }
  }
  end_game(game_);
  EXPECT_GT(frames_done, 100);
}

TEST_F(WatchedGame, DebugTimingBarIsBlackDuringTheWaitAndRedWhileWorking) {
  int retraces = 0;
  start({"debug"});
  while (play_frame(game_)) {
    ++retraces;
    EXPECT_EQ(headless_retrace_dac()[0], (std::array<std::uint8_t, 3>{0, 0, 0}));
    // The next frame's work starts red.
    EXPECT_EQ(headless_dac()[0], (std::array<std::uint8_t, 3>{63, 0, 0}));
  }
  end_game(game_);
  EXPECT_EQ(retraces, 100);
  EXPECT_EQ(headless_dac()[0], (std::array<std::uint8_t, 3>{63, 0, 0}));
}

TEST_F(WatchedGame, ShutsDownToTextModeBeforeTheCreditLine) {
  start();
  EXPECT_EQ(headless_mode_switches(), (std::vector<int>{GraphicsMode}));
  run_frame_loop(game_);
  EXPECT_EQ(headless_mode_switches(), (std::vector<int>{GraphicsMode}));
  EXPECT_EQ(headless_output(), "");
  end_game(game_);
  EXPECT_EQ(headless_mode_switches(), (std::vector<int>{GraphicsMode, TextMode}));
  EXPECT_EQ(headless_video_mode(), TextMode);
  EXPECT_EQ(headless_output(), Credit);
  EXPECT_FALSE(game_.table);
  EXPECT_FALSE(game_.shadow);
}

// After a year of play the frame counter wraps; the loop goes on through it
// with every colour and layer in range, and no undefined behaviour.
TEST_F(WatchedGame, FrameLoopRunsOnThroughTheFrameCounterWrap) {
  start({"debug"});
  game_.worm.frame_counter = std::numeric_limits<std::int32_t>::max() - 40;
  for (int frame = 0; frame < 90; ++frame) {
    ASSERT_TRUE(play_frame(game_));
    for (const auto& entry : headless_retrace_dac()) {
      for (std::uint8_t value : entry) ASSERT_LE(value, 63);
    }
    ASSERT_EQ(game_.band.indices[1], game_.band.indices[0] + 1);
  }
  EXPECT_EQ(game_.worm.frame_counter, std::numeric_limits<std::int32_t>::min() + 49);
  EXPECT_EQ(game_.worm.y, 10);
  EXPECT_FALSE(game_.worm.game_over);
  end_game(game_);
}

// Figures an independent model of the game reproduces for the no-key game.
TEST(Game, NoKeyGameHashes) {
  struct Expected {
    std::vector<std::string> words;
    const char* screen;
    const char* palette;
  };
  const Expected games[] = {
      {{},
       "0ab0726704515011c2d44fa6f8d099ab811bd002204c194b5ad70c93f46a03d6",
       "ee200bff9f66195e548e8ba935e7ba63f48ac2160285d8133aed5b472e259b2e"},
      {{"nomonster"},
       "39d3340282e83556df03ac6672cab76994b77f2f4f142135370107d08efe4d98",
       "ef9d12b1005b680520e12cd2f6a5fdde6dd70b407e43167688434f9f684fbb0a"},
  };
  for (const Expected& g : games) {
    const nlohmann::ordered_json summary = replay_summary(play("", g.words));
    EXPECT_EQ(summary["screen_sha256"], g.screen);
    EXPECT_EQ(summary["shadow_sha256"], g.screen);
    EXPECT_EQ(summary["palette_sha256"], g.palette);
  }
}

}  // namespace
