// The keyboard and the RetroPad as the game's keypad: each input, typed at a
// frame, plays the game the replay tool plays with the key it should type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/libretro/core_frontend.h"
#include "tests/libretro/replay_pictures.h"

namespace {

// An input at the start of a frame: a key pressed, or the pad's buttons and
// left stick held from then on.
struct Input {
  int frame;
  int key = -1;           // a RETROK_ code, pressed and let go
  std::uint32_t pad = 0;  // else the buttons held, a bit each
  std::int16_t stick_x = 0, stick_y = 0;
};

Input pad(int frame, std::uint32_t buttons) { return {frame, -1, buttons}; }
Input stick(int frame, std::int16_t x, std::int16_t y, std::uint32_t buttons = 0) {
  return {frame, -1, buttons, x, y};
}

constexpr std::uint32_t bit(unsigned button) { return 1u << button; }
constexpr std::uint32_t Up = bit(RETRO_DEVICE_ID_JOYPAD_UP),
                        Left = bit(RETRO_DEVICE_ID_JOYPAD_LEFT),
                        Down = bit(RETRO_DEVICE_ID_JOYPAD_DOWN),
                        Select = bit(RETRO_DEVICE_ID_JOYPAD_SELECT),
                        Start = bit(RETRO_DEVICE_ID_JOYPAD_START);

struct Mapping {
  const char* name;
  std::vector<Input> inputs;
  const char* keys;  // the replay's key script of the same game
  bool arrows_steer = false;
};

std::vector<Input> sixteen_at_once() {
  std::vector<Input> inputs(15, {1, RETROK_4});
  inputs.push_back({1, RETROK_8});  // into a full buffer: lost
  return inputs;
}

const Mapping Mappings[] = {
    {"main-row 4", {{5, RETROK_4}}, "5:52"},
    {"keypad 6", {{5, RETROK_KP6}}, "5:54"},
    {"main-row 8 after 4", {{2, RETROK_4}, {5, RETROK_8}}, "2:52,5:56"},
    {"keypad 8 after keypad 4", {{2, RETROK_KP4}, {5, RETROK_KP8}}, "2:52,5:56"},
    {"keypad 2 after 4", {{2, RETROK_4}, {5, RETROK_KP2}}, "2:52,5:50"},
    {"main-row 2 after 4", {{2, RETROK_4}, {5, RETROK_2}}, "2:52,5:50"},
    {"Esc", {{5, RETROK_ESCAPE}}, "5:esc"},
    {"the arrows, not asked for", {{5, RETROK_LEFT}}, ""},
    {"the arrows, asked for", {{5, RETROK_LEFT}, {9, RETROK_UP}}, "5:52,9:56", true},
    {"the right and down arrows", {{5, RETROK_RIGHT}, {9, RETROK_DOWN}}, "5:54,9:50", true},
    {"other keys", {{5, RETROK_5}, {6, RETROK_a}, {7, RETROK_RETURN}}, ""},
    {"sixteen keys at once", sixteen_at_once(),
     "1:52,1:52,1:52,1:52,1:52,1:52,1:52,1:52,1:52,"
     "1:52,1:52,1:52,1:52,1:52,1:52"},
    {"D-pad held: typed once", {pad(5, Left), {8, RETROK_8}}, "5:52,8:56"},
    {"D-pad: a second button takes over", {pad(5, Left), pad(10, Left | Down)}, "5:52,10:50"},
    {"D-pad: the first let go of points nowhere",
     {pad(5, Left), pad(10, Left | Down), pad(14, Left), {18, RETROK_8}},
     "5:52,10:50,18:56"},
    {"D-pad: let go and pressed again",
     {pad(5, Left), pad(7, 0), {9, RETROK_8}, pad(14, Left)},
     "5:52,9:56,14:52"},
    {"D-pad up", {{2, RETROK_4}, pad(5, Up)}, "2:52,5:56"},
    {"Select", {pad(5, Select)}, "5:esc"},
    {"Start, which ends nothing", {pad(5, Start)}, ""},
    {"the stick pushed left", {stick(5, -32768, 0)}, "5:52"},
    {"the stick held: typed once", {stick(5, 0, 32767), {8, RETROK_4}}, "5:50,8:52"},
    {"the stick back and pushed again",
     {stick(5, -32768, 0), stick(7, 0, 0), {9, RETROK_8}, stick(12, -32768, 0)},
     "5:52,9:56,12:52"},
    {"the D-pad beats the stick", {stick(5, 0, 32767, Left)}, "5:52"},
    {"the stick once the D-pad is let go",
     {stick(5, 0, 32767, Left), stick(9, 0, 32767)},
     "5:52,9:50"},
};

// Plays the game on the core with the inputs, beside the replay of its keys,
// in nomonster, where nothing but the worm's own moves ends it.
void expect_same_game(const std::vector<Input>& inputs, const std::string& keys,
                      const std::string& content = "", bool arrows_steer = false,
                      unsigned device = RETRO_DEVICE_JOYPAD) {
  const ReplayedGame replay = replay_kept_game(
      "plasmaworm game\nwords: nomonster\nkeys: " + keys + "\n", {"--max-frames", "40"});
  CoreFrontend core;
  core.options["plasmaworm_nomonster"] = "on";
  core.options["plasmaworm_arrows_steer"] = arrows_steer ? "on" : "off";
  ASSERT_TRUE(content.empty() ? core.load() : core.load_kept_game(content));
  core.plug(device);  // as RetroArch does once the game is loaded
  std::size_t next = 0;
  int frame = 0;
  for (; frame < 40; ++frame) {
    for (; next < inputs.size() && inputs[next].frame == frame; ++next) {
      if (inputs[next].key >= 0) {
        core.press_key(static_cast<unsigned>(inputs[next].key));
      } else {
        core.buttons_held = inputs[next].pad;
        core.stick_x = inputs[next].stick_x;
        core.stick_y = inputs[next].stick_y;
      }
    }
    core.run();
    if (core.shutdown_asks > 0) break;
    ASSERT_LT(std::size_t(frame), replay.pictures.size()) << "the core played on";
    ASSERT_TRUE(same_picture(core.picture, replay.pictures[frame])) << "frame " << frame;
  }
  EXPECT_EQ(std::size_t(frame), replay.pictures.size()) << "frames played";
}

TEST(LibretroInput, EachKeyAndButtonTypesItsMove) {
  for (const Mapping& mapping : Mappings) {
    SCOPED_TRACE(mapping.name);
    expect_same_game(mapping.inputs, mapping.keys, "", mapping.arrows_steer);
  }
}

// The player who puts the keyboard, or nothing, in port 0 steers with the
// keys alone: the RetroPad, which RetroArch binds to the arrow keys among
// others, is not read.
TEST(LibretroInput, WithNoRetroPadInThePortOnlyTheKeysSteer) {
  const std::vector<Input> inputs{
      pad(5, Left), {8, RETROK_2}, pad(12, Select), stick(15, -32768, 0), {18, RETROK_4}};
  for (const unsigned device : {RETRO_DEVICE_KEYBOARD, RETRO_DEVICE_NONE}) {
    SCOPED_TRACE("device " + std::to_string(device));
    expect_same_game(inputs, "8:50,18:52", "", false, device);
  }
  expect_same_game(inputs, "5:52,8:50,12:esc", "", false, RETRO_DEVICE_JOYPAD);
}

TEST(LibretroInput, AKeptGameWatchedTakesNoKeysOfThePlayers) {
  expect_same_game({{3, RETROK_8}, pad(8, Down), pad(12, Select)}, "5:52",
                   "plasmaworm game\nwords: nomonster\nkeys: 5:52\n");
}

}  // namespace
