// The libretro core through the libretro API alone, as a frontend drives it,
// beside the replay tool playing the same games.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/player/text/key_script.h"
#include "tests/credit_line.h"
#include "tests/libretro/core_frontend.h"
#include "tests/libretro/core_library.h"
#include "tests/libretro/replay_pictures.h"

namespace {

constexpr double Fps = 1007000.0 / 14368;  // 25.175 MHz over 800 dots of 449 lines
constexpr int FrameCap = 500;

std::string kept_game(const std::string& words, const std::string& keys) {
  return "plasmaworm game\nwords: " + words + "\nkeys: " + keys + "\n";
}

unsigned retro_key(std::uint8_t code) {
  switch (code) {
    case '8': return RETROK_8;
    case '4': return RETROK_4;
    case '6': return RETROK_6;
    case '2': return RETROK_2;
    case 27: return RETROK_ESCAPE;
    default: ADD_FAILURE() << "no key types " << int{code}; return RETROK_UNKNOWN;
  }
}

struct TableGame {
  const char* name;
  const char* words;
  const char* keys;
};

const TableGame Games[] = {
    {"keyless", "", ""},
    {"steered", "", "0:52,40:56,90:54,130:50"},
    {"nomonster", "nomonster", "5:52,60:50,120:54"},
    {"debug", "debug", "10:54,70:56"},
    {"esc", "", "20:52,45:esc"},
};

// The timing bar: from the first frame's wait on, the border is red from the
// retrace while the game works, then black; frames of a loaded machine may
// be red longer, so only the order is certain.
void expect_timing_bar(const CorePicture& picture, int frame, int& black_bottoms) {
  constexpr std::uint32_t Red = 0xFF0000, Black = 0;
  bool red = true;
  for (unsigned y = 0; y < picture.height; ++y) {
    const std::uint32_t edge = picture.pixels[y * picture.width];
    ASSERT_TRUE(edge == Red || edge == Black) << "frame " << frame << " row " << y;
    ASSERT_TRUE(red || edge == Black) << "red after black, frame " << frame << " row " << y;
    red = edge == Red;
    ASSERT_EQ(picture.pixels[y * picture.width + picture.width - 1], edge);
  }
  if (frame > 0) {
    EXPECT_EQ(picture.pixels[0], Red) << "frame " << frame;
  }
  black_bottoms += picture.pixels.back() == Black;
}

// Plays the game on the core, as content or typed through the keyboard
// callback with the core options set, and sets each picture beside the
// replay's.
void expect_replays_picture(const TableGame& game, bool as_content) {
  SCOPED_TRACE(std::string(game.name) + (as_content ? " as content" : " typed"));
  const ReplayedGame replay = replay_kept_game(kept_game(game.words, game.keys),
                                               {"--max-frames", std::to_string(FrameCap)});
  std::vector<ScriptedKey> keys;
  std::string error;
  ASSERT_TRUE(parse_key_script(game.keys, keys, error)) << error;
  const bool debug = std::strstr(game.words, "debug") != nullptr;

  CoreFrontend core;
  if (as_content) {
    ASSERT_TRUE(core.load_kept_game(kept_game(game.words, game.keys)));
  } else {
    core.options["plasmaworm_nomonster"] = std::strstr(game.words, "nomonster") ? "on" : "off";
    core.options["plasmaworm_debug"] = debug ? "on" : "off";
    ASSERT_TRUE(core.load());
  }
  int frame = 0, black_bottoms = 0;
  for (std::size_t next_key = 0; frame < FrameCap; ++frame) {
    for (; !as_content && next_key < keys.size() && keys[next_key].frame == frame; ++next_key)
      core.press_key(retro_key(keys[next_key].code));
    core.run();
    if (core.shutdown_asks > 0) break;
    ASSERT_LT(std::size_t(frame), replay.pictures.size()) << "the core played on";
    ASSERT_FALSE(core.duplicate_frame);
    const CorePicture inner = debug ? inside_border(core.picture, 4) : core.picture;
    ASSERT_TRUE(same_picture(inner, replay.pictures[frame])) << "frame " << frame;
    if (debug) expect_timing_bar(core.picture, frame, black_bottoms);
  }
  EXPECT_EQ(std::size_t(frame), replay.pictures.size()) << "frames played";
  if (frame < FrameCap) {
    EXPECT_EQ(core.shutdown_asks, 1);
    EXPECT_TRUE(core.duplicate_frame) << "the end asked for the last picture again";
    EXPECT_EQ(core.duplicate_width, debug ? 328u : 320u);
    EXPECT_EQ(core.duplicate_height, debug ? 208u : 200u);
    EXPECT_EQ(core.duplicate_pitch, core.duplicate_width * 4);
  }
  if (debug) {
    EXPECT_GT(black_bottoms, frame / 2) << "the bar never left the bottom";
  }
}

TEST(LibretroCore, DeclaresTheVgaTimingAndPicture) {
  CoreFrontend core;
  retro_system_info system;
  core.get_system_info(&system);
  EXPECT_STREQ(system.library_name, "plasmaworm");
  EXPECT_STREQ(system.valid_extensions, "pwgame");
  EXPECT_FALSE(system.need_fullpath);
  EXPECT_TRUE(core.supports_no_game);
  ASSERT_TRUE(core.load());
  EXPECT_EQ(core.pixel_format, unsigned{RETRO_PIXEL_FORMAT_XRGB8888});
  retro_system_av_info av;
  core.get_system_av_info(&av);
  EXPECT_NEAR(av.timing.fps, Fps, 1e-9);
  EXPECT_NEAR(av.timing.fps, 70.086, 5e-4);
  EXPECT_EQ(av.timing.sample_rate, 48000.0);
  EXPECT_EQ(av.geometry.base_width, 320u);
  EXPECT_EQ(av.geometry.base_height, 200u);
  EXPECT_FLOAT_EQ(av.geometry.aspect_ratio, 4.0f / 3.0f);
  // Room for debug's border, which a restart may bring.
  EXPECT_EQ(av.geometry.max_width, 328u);
  EXPECT_EQ(av.geometry.max_height, 208u);
  core.run();
  EXPECT_EQ(core.picture.width, 320u);
  EXPECT_EQ(core.picture.height, 200u);

  // The game's own functions stay inside the core.
  EXPECT_EQ(core_function(core.handle, "_Z10play_frameR4Game"), nullptr);
  EXPECT_EQ(core_function(core.handle, "_Z6screenv"), nullptr);
}

TEST(LibretroCore, EveryFrameIsTheReplaysPicture) {
  for (const TableGame& game : Games) {
    expect_replays_picture(game, true);
    expect_replays_picture(game, false);
  }
}

TEST(LibretroCore, AnOptionChangeWaitsForTheNextGame) {
  const ReplayedGame plain = replay_kept_game(kept_game("", ""), {"--max-frames", "3"});
  const ReplayedGame debug = replay_kept_game(kept_game("debug", ""), {"--max-frames", "3"});
  CoreFrontend core;
  ASSERT_TRUE(core.load());
  core.run();
  core.options["plasmaworm_debug"] = "on";
  core.run();
  EXPECT_TRUE(same_picture(core.picture, plain.pictures[1]));
  EXPECT_TRUE(core.geometry_changes.empty());
  core.reset();
  ASSERT_EQ(core.geometry_changes.size(), 1u);
  EXPECT_EQ(core.geometry_changes[0].base_width, 328u);
  EXPECT_EQ(core.geometry_changes[0].base_height, 208u);
  // The pixels keep the shape they have on a 4:3 monitor.
  EXPECT_FLOAT_EQ(core.geometry_changes[0].aspect_ratio, 328.0f / (208 * 1.2f));
  core.run();
  EXPECT_TRUE(same_picture(inside_border(core.picture, 4), debug.pictures[0]));
}

// A frontend without a log interface: the reason goes to stderr.
TEST(LibretroCore, AMalformedKeptGameIsRefusedInOneLine) {
  CoreFrontend core({.log_interface = false});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(core.load_kept_game("plasmaworm game\nwords: loud\nkeys:\n"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("plasmaworm: kept.pwgame:2: ", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// The credit line comes as the frontend lets the game go, never on a frame
// it may run again.
TEST(LibretroCore, TheCreditLineComesAtUnload) {
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(kept_game("", "3:esc")));
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 10; ++frame) core.run();
  EXPECT_EQ(core.shutdown_asks, 6);  // each frame after the Esc iteration's
  const std::string during = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  core.unload();
  EXPECT_EQ(during, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), Credit);
}

TEST(LibretroCore, SendsOneBatchOfSilenceAFrameAtTheDeclaredRate) {
  CoreFrontend core;
  ASSERT_TRUE(core.load());
  const int runs = 1000;  // past the keyless game's end at frame 100
  for (int run = 0; run < runs; ++run) core.run();
  ASSERT_EQ(core.sound_batches.size(), std::size_t(runs));
  std::size_t total = 0;
  for (const std::size_t samples : core.sound_batches) {
    EXPECT_TRUE(samples == 684 || samples == 685) << samples;
    total += samples;
  }
  EXPECT_NEAR(double(total), runs * 48000 / Fps, 1.0);
  EXPECT_TRUE(core.sound_was_silent);
}

}  // namespace
