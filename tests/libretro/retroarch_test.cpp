// The core in the real RetroArch, on an X server of its own: a kept game as
// content, run for N frames, leaves the picture plasmaworm-replay --max-frames
// N --png takes, and a game that ends closes RetroArch with the credit line.
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/credit_line.h"
#include "tests/desktop_session.h"

namespace {

using namespace std::chrono_literals;

struct Png {
  unsigned width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Png read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Png png;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
  image.format = PNG_FORMAT_RGB;
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) return {};
  png.width = image.width;
  png.height = image.height;
  return png;
}

// The 320 x 200 inside debug's border, 4 pixels on every side.
Png inside_border(const Png& png) {
  Png inner{png.width - 8, png.height - 8, {}};
  for (unsigned y = 4; y < png.height - 4; ++y) {
    const auto row = png.rgb.begin() + (y * png.width + 4) * 3;
    inner.rgb.insert(inner.rgb.end(), row, row + inner.width * 3);
  }
  return inner;
}

// A RetroArch that keeps to the test's folder: the core's own picture as its
// screenshot, not the window's, and no dummy core left running at the end.
// It learns from the core's .info file, beside the core, that the core's
// states serve rewind and run-ahead, and keeps no cache of it there.
std::string config(const std::string& more = "") {
  const std::string core_dir = std::filesystem::path(LIBRETRO_CORE).parent_path();
  return "video_gpu_screenshot = \"false\"\n"
         "load_dummy_on_core_shutdown = \"false\"\n"
         "config_save_on_exit = \"false\"\n"
         "audio_enable = \"false\"\n"
         "core_info_cache_enable = \"false\"\n"
         "libretro_directory = \"" +
         core_dir + "\"\nlibretro_info_path = \"" + core_dir + "\"\n" + more;
}

// Rewind saves a state every frame; run-ahead plays two frames more, unseen
// but for the last, then loads the state back.
const std::string RunAheadAndRewind =
    "rewind_enable = \"true\"\n"
    "run_ahead_enabled = \"true\"\n"
    "run_ahead_frames = \"2\"\n"
    "run_ahead_secondary_instance = \"false\"\n";

// Run-ahead on a second instance of the core, which RetroArch loads from a
// copy: the first plays each frame unseen, the second the frames ahead from
// its state, and shows the last.
const std::string RunAheadOnASecondInstance =
    "run_ahead_enabled = \"true\"\n"
    "run_ahead_frames = \"2\"\n"
    "run_ahead_secondary_instance = \"true\"\n";

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++found;
  return found;
}

class RetroArch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = desktop::start_x_server("640x480x24");
    ASSERT_GT(server_.pid, 0) << "Xvfb did not start (is the xvfb package installed?)";
  }
  static void TearDownTestSuite() { desktop::stop_x_server(server_); }

  void SetUp() override {
    dir_ = make_test_folder("retroarch_test");
    ASSERT_FALSE(dir_.empty());
    write_file(dir_ + "/retroarch.cfg", config());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs a program to its end, up to 30 s; its exit status, or -1.
  int run(const std::vector<std::string>& argv, const std::string& out) {
    const pid_t pid = desktop::spawn(
        argv, {"DISPLAY=" + server_.name, "HOME=" + dir_, "XDG_CONFIG_HOME=" + dir_ + "/config"},
        {"WAYLAND_DISPLAY"}, out, dir_ + "/err");
    const std::optional<int> status = desktop::wait_for_exit(pid, 30s);
    if (!status) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }

  // RetroArch with the core, the content (none when empty) and its options.
  int retroarch(const std::string& content, std::vector<std::string> options) {
    std::vector<std::string> argv{"retroarch", "--verbose",  "--config", dir_ + "/retroarch.cfg",
                                  "-L",        LIBRETRO_CORE};
    if (!content.empty()) argv.push_back(content);
    argv.insert(argv.end(), options.begin(), options.end());
    return run(argv, dir_ + "/out");
  }

  Png replay_picture(const std::vector<std::string>& game, int frames) {
    std::vector<std::string> argv{REPLAY_PROGRAM, "--max-frames", std::to_string(frames), "--png",
                                  dir_ + "/replay.png"};
    argv.insert(argv.end(), game.begin(), game.end());
    EXPECT_EQ(run(argv, dir_ + "/replay_out"), 0) << read_file(dir_ + "/err");
    return read_png(dir_ + "/replay.png");
  }

  Png retroarch_picture(const std::string& content, int frames) {
    const std::string shot = dir_ + "/shot.png";
    EXPECT_EQ(retroarch(content, {"--max-frames=" + std::to_string(frames), "--max-frames-ss",
                                  "--max-frames-ss-path=" + shot}),
              0)
        << read_file(dir_ + "/err");
    return read_png(shot);
  }

  static inline desktop::XServer server_;
  std::string dir_;
};

struct KeptGameShot {
  const char* words;
  const char* keys;
  int frames;
  bool border = false;  // debug's
};

TEST_F(RetroArch, AKeptGameAsContentIsTheReplaysPicture) {
  const KeptGameShot games[] = {
      {"", "", 60},
      {"", "0:52,40:56,90:54", 150},
      {"nomonster", "5:52,60:50", 120},
      {"debug", "10:54", 90, true},
  };
  for (const KeptGameShot& game : games) {
    SCOPED_TRACE(std::string("keys '") + game.keys + "' " + game.words);
    const std::string content = dir_ + "/game.pwgame";
    write_file(content, std::string("plasmaworm game\nwords: ") + game.words +
                            "\nkeys: " + game.keys + "\n");
    const Png expected = replay_picture({"--game", content}, game.frames);
    const Png shot = retroarch_picture(content, game.frames);
    ASSERT_EQ(expected.width, 320u);
    ASSERT_EQ(shot.width, game.border ? 328u : 320u);
    ASSERT_EQ(shot.height, game.border ? 208u : 200u);
    const Png shown = game.border ? inside_border(shot) : shot;
    EXPECT_TRUE(shown.rgb == expected.rgb);
  }
}

// The picture shown is two frames ahead of the game's own.
TEST_F(RetroArch, RunAheadShowsTheFramesAheadAndRewindKeepsUp) {
  write_file(dir_ + "/retroarch.cfg", config(RunAheadAndRewind));
  const std::string content = dir_ + "/game.pwgame";
  write_file(content, "plasmaworm game\nwords:\nkeys: 0:52,40:56\n");
  const Png expected = replay_picture({"--game", content}, 102);
  const Png shown = retroarch_picture(content, 100);
  ASSERT_EQ(expected.width, 320u);
  EXPECT_TRUE(shown.rgb == expected.rgb);
  const std::string log = read_file(dir_ + "/err");
  EXPECT_NE(log.find("Initializing rewind buffer"), std::string::npos) << log;
  EXPECT_EQ(log.find("Run-Ahead unavailable"), std::string::npos) << log;
}

TEST_F(RetroArch, NoContentIsAFreshGame) {
  const Png expected = replay_picture({}, 80);
  const Png shown = retroarch_picture("", 80);
  ASSERT_EQ(expected.width, 320u);
  EXPECT_TRUE(shown.rgb == expected.rgb);
}

// Once, whichever instances of the core RetroArch ran.
TEST_F(RetroArch, TheEndOfTheGameClosesRetroArchWithTheCreditLine) {
  for (const std::string& more : {std::string(), RunAheadAndRewind, RunAheadOnASecondInstance}) {
    SCOPED_TRACE(more);
    write_file(dir_ + "/retroarch.cfg", config(more));
    const std::string content = dir_ + "/esc.pwgame";
    write_file(content, "plasmaworm game\nwords:\nkeys: 30:esc\n");
    EXPECT_EQ(retroarch(content, {"--max-frames=2000"}), 0) << read_file(dir_ + "/err");
    EXPECT_EQ(count(read_file(dir_ + "/out"), Credit), 1u) << read_file(dir_ + "/out");
    // Each instance is told the pixels it is to send.
    const std::string log = read_file(dir_ + "/err");
    EXPECT_EQ(count(log, "[Environ]: SET_PIXEL_FORMAT"),
              more == RunAheadOnASecondInstance ? 2u : 1u)
        << log;
  }
}

// The frame after the end repeats the last picture, at its size: RetroArch
// screenshots it as the game's last picture.
TEST_F(RetroArch, TheFrameAfterTheEndIsTheLastPicture) {
  const std::string content = dir_ + "/esc.pwgame";
  write_file(content, "plasmaworm game\nwords:\nkeys: 30:esc\n");
  const Png expected = replay_picture({"--game", content}, 2000);
  // 31 frames played, the Esc one the last; the 32nd finds the game over.
  const Png shown = retroarch_picture(content, 32);
  ASSERT_EQ(expected.width, 320u);
  ASSERT_EQ(shown.width, 320u);
  ASSERT_EQ(shown.height, 200u);
  EXPECT_TRUE(shown.rgb == expected.rgb);
  EXPECT_NE(read_file(dir_ + "/err").find("[Environ]: SHUTDOWN"), std::string::npos);
}

// Why a kept game is refused, in RetroArch's log and on its screen.
TEST_F(RetroArch, AMalformedKeptGameIsSaidInTheLogAndOnTheScreen) {
  const std::string content = dir_ + "/loud.pwgame";
  write_file(content, "plasmaworm game\nwords: loud\nkeys:\n");
  EXPECT_NE(retroarch(content, {"--max-frames=10"}), 0);
  const std::string log = read_file(dir_ + "/err");
  const std::string why = "plasmaworm: " + content + ":2: ";
  EXPECT_NE(log.find("[libretro ERROR] " + why), std::string::npos) << log;
  EXPECT_NE(log.find("[Environ]: SET_MESSAGE: " + why), std::string::npos) << log;
}

// What the core tells RetroArch as it is set up: its options as version 2
// of the core options, which RetroArch keeps in its options file, its
// controllers, and that it logs through RetroArch.
TEST_F(RetroArch, TakesTheCoresOptionsControllersAndLog) {
  EXPECT_EQ(retroarch("", {"--max-frames=5"}), 0) << read_file(dir_ + "/err");
  const std::string log = read_file(dir_ + "/err");
  for (const char* told :
       {"[Environ]: GET_LOG_INTERFACE", "[Environ]: SET_CONTROLLER_INFO",
        "[Environ]: RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2", "[Environ]: GET_CAN_DUPE: true"})
    EXPECT_NE(log.find(told), std::string::npos) << told << "\n" << log;
  const std::string options =
      read_file(dir_ + "/config/retroarch/config/plasmaworm/plasmaworm.opt");
  for (const char* option : {"plasmaworm_nomonster = \"off\"", "plasmaworm_debug = \"off\"",
                             "plasmaworm_arrows_steer = \"off\""})
    EXPECT_NE(options.find(option), std::string::npos) << options;
}

}  // namespace
