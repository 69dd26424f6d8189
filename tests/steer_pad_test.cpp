// The gamepad's rule, reading by reading: what each change of a pad types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/player/steer_pad.h"

namespace {

// A reading written short: the D-pad's ways held ("u", "l", "r", "d"), "e"
// for the end button, and the stick's axes.
PadReading reading(const std::string& held, int x = 0, int y = 0) {
  PadReading pad;
  // A letter's place here is its index into pad.ways, so "l" sets ways[1]. The order has to agree
  // with the "ULRD" that typed() indexes by direction. A letter other than these four or "e" makes
  // find return npos, which is no valid index.
  const std::string ways = "ulrd";
  for (const char c : held) {
    if (c == 'e')
      pad.end = true;
    else
      pad.ways[ways.find(c)] = true;
  }
  pad.stick_x = x;
  pad.stick_y = y;
  return pad;
}

// The moves typed, in order, written as "ULRDE".
std::string typed(const std::vector<PadReading>& readings) {
  // One state is carried through all the readings, so a way still held can be told from one newly
  // pressed; a fresh state for each reading would lose that.
  PadSteering pad;
  std::string out;
  for (const PadReading& now : readings) {
    const PadMoves moves = steer_pad(pad, now);
    // The direction's numeric value picks the letter, 0 for U up to 3 for D. It is written before
    // the end, so a reading of "ue" gives "UE".
    if (moves.direction) out += "ULRD"[static_cast<int>(*moves.direction)];
    if (moves.end) out += 'E';
  }
  return out;
}

// The stick pushed all the way; on the y axis a positive value is down and a negative one up.
constexpr int Full = 32767;

struct PadCase {
  const char* what;
  std::vector<PadReading> readings;
  const char* moves;
};

// Named by what it shows, so that test lists read the same on every machine.
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.what; }

class SteerPad : public testing::TestWithParam<PadCase> {};

TEST_P(SteerPad, TypesEachChangeOfWay) { EXPECT_EQ(typed(GetParam().readings), GetParam().moves); }

// Each case starts from a fresh pad. With u, ul, u, ul the moves are U, L, nothing, L: the up
// still held is not typed again when left is let go.
INSTANTIATE_TEST_SUITE_P(
    Readings, SteerPad,
    testing::Values(
        PadCase{"nothing held types nothing", {reading(""), reading("")}, ""},
        PadCase{"a way held is typed once", {reading("u"), reading("u"), reading("u")}, "U"},
        PadCase{"each way",
                {reading("l"), reading(""), reading("r"), reading(""), reading("d")},
                "LRD"},
        PadCase{"pressed again after letting go", {reading("u"), reading(""), reading("u")}, "UU"},
        PadCase{"the button pressed last wins", {reading("u"), reading("ul")}, "UL"},
        PadCase{"letting go of the last leaves the pad pointing nowhere",
                {reading("u"), reading("ul"), reading("u"), reading("ul")},
                "ULL"},
        PadCase{"letting go of the earlier one changes nothing",
                {reading("u"), reading("ul"), reading("l")},
                "UL"},
        PadCase{"the stick steers", {reading("", Full, 0), reading("", Full, 0)}, "R"},
        PadCase{"the stick's way back to the middle types nothing",
                {reading("", 0, -Full), reading("", 0, 0), reading("", 0, -Full)},
                "UU"},
        PadCase{"the D-pad beats the stick", {reading("", 0, Full), reading("l", 0, Full)}, "DL"},
        PadCase{"the stick again once the D-pad is let go",
                {reading("l", 0, Full), reading("", 0, Full)},
                "LD"},
        PadCase{"the stick in the D-pad's way types nothing new",
                {reading("l"), reading("l", -Full, 0), reading("", -Full, 0)},
                "L"},
        PadCase{"the end button ends once a press",
                {reading("e"), reading("e"), reading(""), reading("e")},
                "EE"},
        PadCase{"the end beside a way", {reading("ue")}, "UE"}),
    [](const testing::TestParamInfo<PadCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names and needs them
      // unique, so two descriptions must differ in more than punctuation. "the D-pad beats the
      // stick" becomes the_D_pad_beats_the_stick.
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

}  // namespace
