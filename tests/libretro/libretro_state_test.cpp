// Save states as rewind and run-ahead use them: a state loaded plays on bit
// for bit, and the end of the game survives frames run ahead and rolled back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/credit_line.h"
#include "tests/libretro/core_frontend.h"
#include "tests/libretro/replay_pictures.h"

namespace {

const std::string Steered = "plasmaworm game\nwords:\nkeys: 0:52,40:56,90:54,130:50\n";

TEST(LibretroState, ALoadedStatePlaysOnBitForBit) {
  constexpr int N = 50, M = 60;
  const ReplayedGame replay = replay_kept_game(Steered);
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(Steered));
  run_frames(core, N);
  const std::vector<std::uint8_t> saved = core.save();
  ASSERT_EQ(saved.size(), core.serialize_size());
  EXPECT_EQ(core.save(), saved) << "the same moment saves the same bytes";
  std::cout << "state size: " << saved.size() << " bytes\n";
  EXPECT_LT(saved.size(), 66'000u) << "the Screen is left out";

  const std::vector<CorePicture> first = run_frames(core, M);
  const std::vector<std::uint8_t> after = core.save();
  ASSERT_TRUE(core.restore(saved));
  const std::vector<CorePicture> again = run_frames(core, M);
  EXPECT_EQ(core.save(), after);
  for (int i = 0; i < M; ++i) {
    ASSERT_TRUE(same_picture(first[i], replay.pictures[N + i])) << "frame " << N + i;
    ASSERT_TRUE(same_picture(again[i], first[i])) << "frame " << N + i << " after the load";
  }

  // Into a game started afresh, as a state loaded after a restart.
  core.unload();
  ASSERT_TRUE(core.load_kept_game(Steered));
  core.run();
  ASSERT_TRUE(core.restore(saved));
  const std::vector<CorePicture> fresh = run_frames(core, M);
  for (int i = 0; i < M; ++i) ASSERT_TRUE(same_picture(fresh[i], first[i])) << "frame " << N + i;
}

TEST(LibretroState, RewindingFrameByFrameRetracesTheGame) {
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(Steered));
  std::vector<std::vector<std::uint8_t>> states;
  std::vector<CorePicture> pictures;
  for (int frame = 0; frame < 120; ++frame) {
    states.push_back(core.save());
    core.run();
    pictures.push_back(core.picture);
  }
  // Back one frame at a time, each frame played again from its state.
  for (int frame = 119; frame >= 0; --frame) {
    ASSERT_TRUE(core.restore(states[frame]));
    core.run();
    ASSERT_TRUE(same_picture(core.picture, pictures[frame])) << "frame " << frame;
  }
}

TEST(LibretroState, AStateThatIsNoneOfOursIsRefused) {
  CoreFrontend core;
  ASSERT_TRUE(core.load());
  core.run();
  std::vector<std::uint8_t> state = core.save();
  EXPECT_FALSE(core.restore(std::vector<std::uint8_t>(state.begin(), state.end() - 1)));
  std::vector<std::uint8_t> other = state;
  other[0] ^= 1;  // the tag
  EXPECT_FALSE(core.restore(other));
  EXPECT_TRUE(core.restore(state));
}

// RetroArch's run-ahead: each frame the game really plays unseen and is
// saved, the frames ahead are played, the last of them shown, and the saved
// state loaded again. The end is asked for by the shown frame that finds
// the game over, after the same pictures a player without run-ahead saw.
TEST(LibretroState, TheEndSurvivesRunAhead) {
  for (const char* keys : {"20:52,45:esc", ""}) {
    const std::string game = "plasmaworm game\nwords:\nkeys: " + std::string(keys) + "\n";
    const ReplayedGame replay = replay_kept_game(game);
    const int played = static_cast<int>(replay.pictures.size());
    for (const int ahead : {1, 2, 3}) {
      SCOPED_TRACE("keys '" + std::string(keys) + "', run-ahead " + std::to_string(ahead));
      CoreFrontend core;
      ASSERT_TRUE(core.load_kept_game(game));
      CorePicture last_shown;
      int iteration = 0;
      for (; core.shutdown_asks == 0 && iteration < 1000; ++iteration) {
        core.run(false);
        const std::vector<std::uint8_t> state = core.save();
        ASSERT_FALSE(state.empty());
        for (int i = 1; i < ahead; ++i) core.run(false);
        ASSERT_EQ(core.shutdown_asks, 0) << "asked from an unseen frame";
        ASSERT_FALSE(core.picture_handed_over && !core.duplicate_frame)
            << "an unseen frame handed over its picture";
        core.run(true);
        if (core.picture_handed_over && !core.duplicate_frame) last_shown = core.picture;
        ASSERT_TRUE(core.restore(state));
      }
      EXPECT_EQ(iteration, played - ahead + 1);
      EXPECT_TRUE(same_picture(last_shown, replay.pictures.back()));
      // The frames rolled back are played again, on buffers that are still there.
      testing::internal::CaptureStdout();
      // ahead - 1 frames still to play, then three that find the game over.
      for (int i = 0; i < ahead + 2; ++i) core.run();
      EXPECT_EQ(core.shutdown_asks, 1 + 3);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      testing::internal::CaptureStdout();
      core.unload();
      EXPECT_EQ(testing::internal::GetCapturedStdout(), Credit);
    }
  }
}

// Keys typed and the pad held while RetroArch runs two frames ahead: what
// waits in the key buffer, and what the pad has typed, are in the state the
// frames ahead are rolled back to.
TEST(LibretroState, RunAheadKeepsThePlayersKeysAndPad) {
  constexpr int Ahead = 2;
  const ReplayedGame replay = replay_kept_game(
      "plasmaworm game\nwords: nomonster\nkeys: 5:52,6:50,20:54\n", {"--max-frames", "40"});
  CoreFrontend core;
  core.options["plasmaworm_nomonster"] = "on";
  ASSERT_TRUE(core.load());
  for (int iteration = 0; iteration + Ahead < 40; ++iteration) {
    if (iteration == 5) {  // two at once: the second waits a frame in the buffer
      core.press_key(RETROK_4);
      core.press_key(RETROK_2);
    }
    core.hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, iteration >= 20);
    core.run(false);
    const std::vector<std::uint8_t> state = core.save();
    for (int i = 1; i < Ahead; ++i) core.run(false);
    core.run(true);
    // A frame ahead cannot know of input still to come.
    const bool foreseen =
        (iteration >= 5 || iteration + Ahead < 5) && (iteration >= 20 || iteration + Ahead < 20);
    if (foreseen) {
      ASSERT_TRUE(same_picture(core.picture, replay.pictures[iteration + Ahead]))
          << "iteration " << iteration;
    }
    ASSERT_TRUE(core.restore(state));
  }
}

// Rewound to before the D-pad was pressed, with it still held: it is pressed
// anew at the frame rewound to.
TEST(LibretroState, APadStillHeldIsPressedAgainAfterALoad) {
  const ReplayedGame replay =
      replay_kept_game("plasmaworm game\nwords: nomonster\nkeys: 3:52\n", {"--max-frames", "30"});
  CoreFrontend core;
  core.options["plasmaworm_nomonster"] = "on";
  ASSERT_TRUE(core.load());
  run_frames(core, 3);
  const std::vector<std::uint8_t> state = core.save();
  run_frames(core, 2);
  core.hold(RETRO_DEVICE_ID_JOYPAD_LEFT, true);
  run_frames(core, 5);
  ASSERT_TRUE(core.restore(state));
  const std::vector<CorePicture> pictures = run_frames(core, 27);
  for (int i = 0; i < 27; ++i)
    ASSERT_TRUE(same_picture(pictures[i], replay.pictures[3 + i])) << "frame " << 3 + i;
}

// Frames the frontend plays unseen (run-ahead's, fast-forward's skipped ones)
// may run past the end; only a frame shown ends the game.
TEST(LibretroState, OnlyAFrameShownEndsTheGame) {
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game("plasmaworm game\nwords:\nkeys: 3:esc\n"));
  for (int frame = 0; frame < 20; ++frame) core.run(false);
  EXPECT_EQ(core.shutdown_asks, 0);
  core.run(true);
  EXPECT_EQ(core.shutdown_asks, 1);
}

}  // namespace
