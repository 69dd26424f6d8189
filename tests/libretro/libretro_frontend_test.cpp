// What a frontend learns of the core and what it is asked: the options as
// its menu shows them, its log, the controllers, the questions it cannot
// answer, the frame repeated at the end, and the credit line once a game
// whatever the frontend does with the instances it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/credit_line.h"
#include "tests/libretro/core_frontend.h"
#include "tests/libretro/replay_pictures.h"

namespace {

const std::vector<std::string> OptionKeys = {"plasmaworm_nomonster", "plasmaworm_debug",
                                             "plasmaworm_arrows_steer"};

std::string kept_game(const std::string& words, const std::string& keys) {
  return "plasmaworm game\nwords: " + words + "\nkeys: " + keys + "\n";
}

std::vector<std::string> keys_of(const std::vector<DeclaredOption>& options) {
  std::vector<std::string> keys;
  for (const DeclaredOption& option : options) keys.push_back(option.key);
  return keys;
}

// The labels the menu shows: whole, and without the legacy form's
// separator, which would cut them there.
void expect_whole_labels(const CoreFrontend& core) {
  ASSERT_EQ(keys_of(core.declared_options), OptionKeys);
  for (const DeclaredOption& option : core.declared_options) {
    SCOPED_TRACE(option.key);
    EXPECT_FALSE(option.label.empty());
    EXPECT_EQ(option.label.find("; "), std::string::npos) << option.label;
    EXPECT_EQ(option.values, (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(option.default_value, "off");
  }
}

TEST(LibretroFrontend, OptionsComeAsVersionTwoWithLabelsAndHelp) {
  for (const unsigned version : {2u, 1u}) {
    SCOPED_TRACE("core options version " + std::to_string(version));
    CoreFrontend core({.core_options_version = version});
    EXPECT_EQ(core.options_version_used, static_cast<int>(version));
    expect_whole_labels(core);
    for (const DeclaredOption& option : core.declared_options) {
      EXPECT_GT(option.info.size(), 40u) << option.key;
      EXPECT_NE(option.info.find("next game"), std::string::npos) << option.info;
      EXPECT_EQ(option.value_labels, (std::vector<std::string>{"Off", "On"}));
    }
  }
}

// A frontend older than version 1 reads "label; off|on", cutting at the
// first "; ": each holds one, so label and values come out whole.
TEST(LibretroFrontend, LegacyOptionsHoldOneSeparatorEach) {
  CoreFrontend current;
  CoreFrontend old({.core_options_version = 0});
  EXPECT_EQ(old.options_version_used, 0);
  expect_whole_labels(old);
  ASSERT_EQ(old.declared_options.size(), current.declared_options.size());
  for (std::size_t i = 0; i < old.declared_options.size(); ++i) {
    EXPECT_EQ(old.declared_options[i].label, current.declared_options[i].label + " (next game)");
    EXPECT_EQ(old.declared_options[i].legacy_text, old.declared_options[i].label + "; off|on");
  }
  // Read as the other versions read them.
  old.options["plasmaworm_debug"] = "on";
  ASSERT_TRUE(old.load());
  old.run();
  EXPECT_EQ(old.picture.width, 328u);
}

TEST(LibretroFrontend, AsksForTheLogAndSaysThereWhyAContentIsRefused) {
  CoreFrontend core;
  EXPECT_EQ(core.asks[RETRO_ENVIRONMENT_GET_LOG_INTERFACE], 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(core.load_kept_game("plasmaworm game\nwords: loud\nkeys:\n"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(core.log.size(), 1u);
  EXPECT_EQ(core.log[0].level, RETRO_LOG_ERROR);
  const std::string& line = core.log[0].text;
  EXPECT_EQ(line.rfind("plasmaworm: kept.pwgame:2: ", 0), 0u) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  // And on the frontend's screen, where RetroArch says only that it failed.
  ASSERT_EQ(core.messages.size(), 1u);
  EXPECT_EQ(core.messages[0] + "\n", line);

  // A content that plays says nothing.
  core.log.clear();
  core.messages.clear();
  ASSERT_TRUE(core.load_kept_game(kept_game("", "5:52")));
  for (int frame = 0; frame < 10; ++frame) core.run();
  EXPECT_TRUE(core.log.empty());
  EXPECT_TRUE(core.messages.empty());
}

TEST(LibretroFrontend, DeclaresTheRetroPadAndTheKeyboardInOnePort) {
  CoreFrontend core;
  ASSERT_EQ(core.controller_ports.size(), 1u);
  std::map<unsigned, std::string> types;
  for (const retro_controller_description& type : core.controller_ports[0])
    types[type.id] = type.desc;
  EXPECT_EQ(types, (std::map<unsigned, std::string>{{RETRO_DEVICE_JOYPAD, "RetroPad"},
                                                    {RETRO_DEVICE_KEYBOARD, "Keyboard"}}));
  ASSERT_TRUE(core.load());
  // The D-pad, Select and the left stick's two axes, each named.
  std::set<std::pair<unsigned, unsigned>> described;
  for (const retro_input_descriptor& input : core.input_descriptors) {
    EXPECT_EQ(input.port, 0u);
    EXPECT_NE(std::string(input.description), "");
    described.insert({input.device,
                      input.device == RETRO_DEVICE_ANALOG ? input.index * 2 + input.id : input.id});
  }
  for (const unsigned id :
       {RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_DOWN, RETRO_DEVICE_ID_JOYPAD_LEFT,
        RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_SELECT})
    EXPECT_TRUE(described.count({RETRO_DEVICE_JOYPAD, id})) << "button " << id;
  for (const unsigned axis : {RETRO_DEVICE_ID_ANALOG_X, RETRO_DEVICE_ID_ANALOG_Y})
    EXPECT_TRUE(described.count({RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT * 2 + axis}))
        << "left stick axis " << axis;
}

// GNOME Games does not know GET_AUDIO_VIDEO_ENABLE and logs each time it
// is asked: asked once, it is never asked again, and every frame is shown.
TEST(LibretroFrontend, AQuestionRefusedIsNotAskedAgain) {
  CoreFrontend answering;
  ASSERT_TRUE(answering.load());
  for (int frame = 0; frame < 10; ++frame) answering.run();
  EXPECT_EQ(answering.asks[RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE], 10);

  CoreFrontend refusing({.audio_video_enable = false});
  ASSERT_TRUE(refusing.load());
  int shown = 0;
  for (int frame = 0; frame < 10; ++frame) {
    refusing.run(false);  // unasked, it cannot say so
    shown += refusing.picture_handed_over;
  }
  EXPECT_EQ(refusing.asks[RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE], 1);
  EXPECT_EQ(shown, 10);
  // A game loaded again on the same frontend is not asked either.
  refusing.unload();
  ASSERT_TRUE(refusing.load());
  refusing.run();
  EXPECT_EQ(refusing.asks[RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE], 1);
}

// After the end each frame repeats the last picture: by its size where the
// frontend can repeat one, else handed over again.
TEST(LibretroFrontend, TheRepeatedFrameHasThePicturesSize) {
  for (const bool can_dupe : {true, false}) {
    for (const char* words : {"", "debug"}) {
      SCOPED_TRACE(std::string(can_dupe ? "repeated" : "handed over") + " '" + words + "'");
      const bool debug = *words != '\0';
      const ReplayedGame replay = replay_kept_game(kept_game(words, "3:esc"));
      CoreFrontend core({.can_dupe = can_dupe});
      ASSERT_TRUE(core.load_kept_game(kept_game(words, "3:esc")));
      for (int frame = 0; frame < 4; ++frame) core.run();
      ASSERT_EQ(core.shutdown_asks, 0);
      const CorePicture last = core.picture;
      for (int frame = 4; frame < 8; ++frame) {
        core.run();
        ASSERT_EQ(core.shutdown_asks, frame - 3);
        ASSERT_TRUE(core.picture_handed_over);
        EXPECT_EQ(core.duplicate_frame, can_dupe);
        if (can_dupe) {
          EXPECT_EQ(core.duplicate_width, debug ? 328u : 320u);
          EXPECT_EQ(core.duplicate_height, debug ? 208u : 200u);
          EXPECT_EQ(core.duplicate_pitch, core.duplicate_width * 4);
        }
        EXPECT_TRUE(same_picture(core.picture, last));
      }
      const CorePicture inner = debug ? inside_border(last, 4) : last;
      EXPECT_TRUE(same_picture(inner, replay.pictures.back()));
    }
  }
}

// Restart ends the game as Esc would, with its credit line, and the next
// game has its own.
TEST(LibretroFrontend, RestartPrintsTheCreditLineOfTheGameItEnds) {
  CoreFrontend core;
  ASSERT_TRUE(core.load());
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 5; ++frame) core.run();
  core.reset();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), Credit);

  // One that was over: its end is printed once, at the restart.
  testing::internal::CaptureStdout();
  while (core.shutdown_asks == 0) core.run();  // the keyless game runs into the wall
  for (int frame = 0; frame < 3; ++frame) core.run();
  const std::string at_the_end = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  core.reset();
  EXPECT_EQ(at_the_end, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), Credit);

  // The frontend restarts the instance the player plays, even one whose
  // frames run-ahead's second instance shows.
  testing::internal::CaptureStdout();
  core.run(false);
  core.reset();
  core.run();
  core.unload();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(Credit) + Credit);
}

// RetroArch's run-ahead with a second instance: a copy of the core, loaded
// with the same content. Each frame the first plays the game unseen, and
// its state is loaded into the second, which plays the frames ahead and
// shows the last; the second's shown frame ends the game. As RetroArch
// closes the content both are let go of, and the credit line is printed
// once, by the instance whose frames were shown.
TEST(LibretroFrontend, RunAheadsSecondInstancePrintsTheOneCreditLine) {
  constexpr int Ahead = 2;
  const std::string game = kept_game("", "20:52,45:esc");
  const ReplayedGame replay = replay_kept_game(game);
  const std::string dir = make_test_folder("libretro_second");
  ASSERT_FALSE(dir.empty());
  const std::string copy = dir + "/plasmaworm_libretro.so";
  std::filesystem::copy_file(LIBRETRO_CORE, copy);
  {
    CoreFrontend first;
    CoreFrontend second({}, copy);
    ASSERT_TRUE(first.load_kept_game(game));
    ASSERT_TRUE(second.load_kept_game(game));
    testing::internal::CaptureStdout();
    int iteration = 0;
    for (; second.shutdown_asks == 0 && iteration < 1000; ++iteration) {
      first.run(false);
      ASSERT_TRUE(second.restore(first.save()));
      for (int i = 1; i < Ahead; ++i) second.run(false);
      second.run(true);
      if (second.shutdown_asks == 0) {
        ASSERT_TRUE(same_picture(second.picture, replay.pictures[iteration + Ahead]))
            << "iteration " << iteration;
      }
    }
    EXPECT_EQ(first.shutdown_asks, 0);
    EXPECT_EQ(iteration, static_cast<int>(replay.pictures.size()) - Ahead + 1);
    first.unload();
    second.unload();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), Credit);
  }
  std::filesystem::remove_all(dir);
}

// The description RetroArch reads before it loads the core.
std::map<std::string, std::string> read_info(const std::string& path) {
  std::map<std::string, std::string> fields;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t equals = line.find(" = \"");
    EXPECT_NE(equals, std::string::npos) << line;
    EXPECT_EQ(line.back(), '"') << line;
    if (equals == std::string::npos) continue;
    fields[line.substr(0, equals)] = line.substr(equals + 4, line.size() - equals - 5);
  }
  return fields;
}

const std::string InfoPath =
    (std::filesystem::path(LIBRETRO_CORE).parent_path() / "plasmaworm_libretro.info").string();

// Among RetroArch's Standalone Cores, as the game cores 2048, Gong,
// Cannonball, MrBoom and Dinothawr are.
TEST(LibretroFrontend, TheInfoFileIsAStandaloneGameCoresAsItsPeers) {
  const std::map<std::string, std::string> info = read_info(InfoPath);
  ASSERT_FALSE(info.empty()) << InfoPath;
  EXPECT_EQ(info.at("supports_no_game"), "true");
  EXPECT_EQ(info.at("single_purpose"), "true");
  EXPECT_EQ(info.at("categories"), "Game");
  EXPECT_EQ(info.at("savestate"), "true");
  EXPECT_EQ(info.at("core_options_version"), "2.0");
  EXPECT_EQ(info.at("manufacturer"), "N/A");
  for (const char* field : {"display_name", "systemname", "systemid", "notes", "description"})
    EXPECT_FALSE(info.at(field).empty()) << field;
  EXPECT_EQ(info.count("database"), 0u) << "no database of RetroArch's holds the game";
  CoreFrontend core;
  retro_system_info system;
  core.get_system_info(&system);
  EXPECT_EQ(info.at("display_version"), system.library_version);
  EXPECT_EQ(info.at("supported_extensions"), system.valid_extensions);
  EXPECT_EQ(info.at("needs_fullpath"), system.need_fullpath ? "true" : "false");
}

// Every field is one RetroArch's own descriptions use: none misspelt.
TEST(LibretroFrontend, TheInfoFileHasOnlyFieldsOfRetroArchsOwn) {
  const std::filesystem::path stock = "/usr/share/libretro/info";
  if (!std::filesystem::is_directory(stock))
    GTEST_SKIP() << "no " << stock << " (Debian: libretro-core-info)";
  std::set<std::string> known;
  for (const auto& entry : std::filesystem::directory_iterator(stock)) {
    if (entry.path().extension() != ".info") continue;
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      const std::size_t equals = line.find(" = ");
      if (!line.empty() && line[0] != '#' && equals != std::string::npos)
        known.insert(line.substr(0, equals));
    }
  }
  ASSERT_GT(known.size(), 30u);
  for (const auto& [field, value] : read_info(InfoPath))
    EXPECT_TRUE(known.count(field)) << field << " is in none of " << stock;
}

}  // namespace
