// Save states from outside: a state no game can reach, or another game's, is
// refused and the game goes on as if it had never been offered; the sound
// stays a frame's worth a frame whatever the state says.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/libretro/core_frontend.h"
#include "tests/libretro/replay_pictures.h"
#include "tests/libretro/state_fields.h"

namespace {

using State = std::vector<std::uint8_t>;

// Straight up from (160, 100): after 99 frames the worm is at (160, 1),
// heading for the top wall's pixel 160.
const std::string StraightUp = "plasmaworm game\nwords:\nkeys:\n";
constexpr int BeforeTheWall = 99;

// Used here for the addresses of its members alone: &L.worm.y names the field that set and get
// look up in the saved bytes.
const SavedRun& L = state_layout();

// The index counts elements of an array field: pixel (x, y) is y * 320 + x, so 63999 is (319,
// 199), the bottom right corner.
void set(State& state, const void* member, std::uint64_t value, std::size_t index = 0) {
  set_field(state, state_field(member), value, index);
}

std::uint64_t get(const State& state, const void* member) {
  return field_value(state, state_field(member));
}

struct Change {
  const char* what;
  std::function<void(State&)> change;
};

// Each change is made to a fresh copy of the honest state, so the entries do not add up. Several
// values sit just past a range: x 320 on a picture 320 wide, or a DAC level of 64 where six bits
// end at 63.
const Change Unreachable[] = {
    {"the wall pixel in the worm's way cleared",
     [](State& s) { set(s, &L.shadow.pixels, 0, 160); }},
    {"the wall's corner cleared", [](State& s) { set(s, &L.shadow.pixels, 7, 63999); }},
    {"the wall's colour inside", [](State& s) { set(s, &L.shadow.pixels, 255, 5 * 320 + 5); }},
    {"more trail than frames played",
     [](State& s) {
       // These 99 pixels, x 10 to 108 on row 50, miss the worm's own column 160, so they add to
       // its trail instead of covering it: about twice what 99 frames can draw.
       for (std::size_t x = 10; x < 10 + BeforeTheWall; ++x)
         set(s, &L.shadow.pixels, 254, 50 * 320 + x);
     }},
    {"game over as 2", [](State& s) { set(s, &L.worm.game_over, 2); }},
    {"nomonster as 0x80", [](State& s) { set(s, &L.keywords.nomonster, 0x80); }},
    {"debug as 0xFF", [](State& s) { set(s, &L.keywords.debug, 0xFF); }},
    {"a scan code pending as 3", [](State& s) { set(s, &L.keys.scan_pending, 3); }},
    {"Esc held on the pad as 2", [](State& s) { set(s, &L.pad.end_held, 2); }},
    {"a heading of 4", [](State& s) { set(s, &L.worm.heading, 4); }},
    {"the worm past the right wall", [](State& s) { set(s, &L.worm.x, 320); }},
    {"the worm above the top", [](State& s) { set(s, &L.worm.y, 0xFFFF); }},
    {"a band not the frame's",
     [](State& s) { set(s, &L.band.indices, get(s, &L.band.indices) + 1); }},
    {"text mode", [](State& s) { set(s, &L.mode, 3); }},
    {"a DAC level of 64", [](State& s) { set(s, &L.dac, 64, 3 * 17 + 1); }},
    {"the key buffer's head past its end", [](State& s) { set(s, &L.keys.first, 16); }},
    {"more keys than the buffer holds", [](State& s) { set(s, &L.keys.count, 17); }},
    {"a pad direction of 4", [](State& s) { set(s, &L.pad.dpad, 4); }},
    {"a fifth way held", [](State& s) { set(s, &L.pad.ways_held, 0x10); }},
    {"a retrace more than the frames",
     [](State& s) { set(s, &L.retraces, get(s, &L.retraces) + 1); }},
    {"less sound than frames", [](State& s) { set(s, &L.sound_frames, get(s, &L.retraces) - 1); }},
    {"a scripted key read before it was typed", [](State& s) { set(s, &L.script_read, 1); }},
    {"the tag of the states before", [](State& s) { set(s, &L.tag, 0x32535750); }},
    {"another game's fingerprint", [](State& s) { set(s, &L.game, get(s, &L.game) ^ 1); }},
};

TEST(LibretroStateChecks, AStateNoGameCanReachIsRefusedAndTheGameGoesOnUntouched) {
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(StraightUp));
  run_frames(core, BeforeTheWall);
  const State honest = core.save();
  // The wall entries count on the worm being one step from pixel 160 of the top row.
  ASSERT_EQ(get(honest, &L.worm.y), 1u);
  // The reference for every change below; it runs through the end of the game, so that is compared
  // too.
  const std::vector<CorePicture> honest_end = run_frames(core, 3);
  ASSERT_GE(core.shutdown_asks, 1) << "the worm ran into the wall";

  for (const Change& change : Unreachable) {
    SCOPED_TRACE(change.what);
    // The pass before played on to the game's end, so each one starts again from the honest state.
    ASSERT_TRUE(core.restore(honest));
    State changed = honest;
    change.change(changed);
    // A change that wrote the value already there would leave an honest state, and its refusal
    // would prove nothing.
    ASSERT_NE(changed, honest);
    EXPECT_FALSE(core.restore(changed));
    EXPECT_TRUE(core.save() == honest) << "the game is where it was";
    // Playing on also shows any disturbance that the saved bytes do not hold.
    const std::vector<CorePicture> after = run_frames(core, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(same_picture(after[i], honest_end[i])) << "frame " << i;
  }
}

TEST(LibretroStateChecks, AnotherGamesStateIsRefused) {
  const std::string Other = "plasmaworm game\nwords:\nkeys: 3:52\n";
  const std::string OtherWords = "plasmaworm game\nwords: nomonster\nkeys:\n";
  // Null stands for the player's own game, loaded without content. The check is EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  const auto state_of = [](const std::string* kept) {
    CoreFrontend core;
    EXPECT_TRUE(kept ? core.load_kept_game(*kept) : core.load());
    run_frames(core, 10);
    return core.save();
  };
  const State straight = state_of(&StraightUp), other = state_of(&Other),
              other_words = state_of(&OtherWords), players = state_of(nullptr);

  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(StraightUp));
  core.run();
  const State before = core.save();
  for (const State* foreign : {&other, &players}) {
    EXPECT_FALSE(core.restore(*foreign));
    EXPECT_TRUE(core.save() == before) << "the game is where it was";
  }
  // The same keys, but words of the state's own that the kept game has not.
  State mixed = straight;
  set(mixed, &L.keywords.nomonster, 1);
  set(mixed, &L.band.indices, get(other_words, &L.band.indices));
  // The band comes from a real nomonster game at the same frame, since a band that does not fit is
  // refused by itself; this leaves the words as the reason.
  EXPECT_FALSE(core.restore(mixed));
  // The unmixed state loads, though this core has played one frame and the state ten, so the
  // refusals above are not about the frame.
  EXPECT_TRUE(core.restore(straight));

  // The player's game takes any of the player's states, whatever the options.
  CoreFrontend player;
  // The player's state was saved with no option set, so this core's option differs from it.
  player.options["plasmaworm_nomonster"] = "on";
  ASSERT_TRUE(player.load());
  EXPECT_FALSE(player.restore(straight));
  EXPECT_TRUE(player.restore(players));
}

TEST(LibretroStateChecks, TheSoundStaysAFramesWorthWhateverTheCounterSays) {
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(StraightUp));
  run_frames(core, 5);
  State state = core.save();
  // The first counter is 2^64 - 2, two steps from wrapping to zero; the second is 2^63, which any
  // even factor wraps to zero in 64 bits.
  for (const std::uint64_t counter :
       {~std::uint64_t{0} - 1, std::uint64_t{1} << 63, std::uint64_t{26'843'545'600}}) {
    SCOPED_TRACE(counter);
    set(state, &L.sound_frames, counter);
    // A counter ahead of the retraces is accepted, while one behind them is among the refused
    // changes above.
    ASSERT_TRUE(core.restore(state)) << "the sound goes on through resets";
    // Drops the batches of the frames already played, so that the count below is of these four
    // alone.
    core.sound_batches.clear();
    run_frames(core, 4);
    ASSERT_EQ(core.sound_batches.size(), 4u);
    // 48000 samples a second at 1007000 / 14368 frames a second is about 684.87 a frame, so whole
    // batches are 684 or 685.
    for (const std::size_t samples : core.sound_batches)
      EXPECT_TRUE(samples == 684 || samples == 685) << samples;
  }
}

}  // namespace
