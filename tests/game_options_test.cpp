/*
 * Checks how command-line words become the debug and nomonster flags, first by calling
 * read_keywords on built argument lists, then by playing a whole game and looking at its band and
 * palette.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_options.h"
#include "tools/replay/replay.h"

namespace {

struct KeywordCase {
  std::vector<std::string> words;  // after the program name
  bool debug, nomonster;
};

TEST(Keywords, MatchWholeArgumentsWithAsciiCapitalsFolded) {
  // The accented words are split into two literals because a hex escape takes in every hex digit
  // after it, and B and b are hex digits.
  const KeywordCase cases[] = {
      {{}, false, false},
      {{"debug"}, true, false},
      {{"DEBUG"}, true, false},
      {{"Debug"}, true, false},
      {{"dEbUg"}, true, false},
      {{"NOMONSTER"}, false, true},
      {{"NoMonster"}, false, true},
      {{"debug", "debug"}, true, false},
      {{"nomonster", "debug"}, true, true},
      {{"x", "nomonster", "y", "debug", "z"}, true, true},
      {{"-debug", "/debug", "debug=1", "debugger", "deb"}, false, false},
      {{"nomonsters", "no monster", "", " debug", "debug "}, false, false},
      // Only A-Z fold: no Unicode or Latin-1 capital is taken for a letter.
      {{"D\xC9"
        "BUG",
        "d\xc3\xa9"
        "bug",
        "debug\xff"},
       false,
       false},
  };
  for (const KeywordCase& c : cases) {
    std::vector<const char*> argv{"plasmaworm"};
    for (const std::string& word : c.words) argv.push_back(word.c_str());
    // Fresh for each case, so a flag set by one cannot carry into the next.
    GameOptions options;
    read_keywords(options, static_cast<int>(argv.size()), argv.data());
    std::string shown;
    for (const std::string& word : c.words) shown += "'" + word + "' ";
    EXPECT_EQ(options.debug, c.debug) << shown;
    EXPECT_EQ(options.nomonster, c.nomonster) << shown;
  }
}

TEST(Keywords, TheProgramNameNeverCounts) {
  const char* argv[] = {"debug", "nothing"};
  GameOptions options;
  read_keywords(options, 2, argv);
  EXPECT_FALSE(options.debug);
  // A count of 0 leaves not even a program name to skip.
  read_keywords(options, 0, argv);
  EXPECT_FALSE(options.debug);
}

// The keywords reach the game: "NoMonster" really removes the band and
// "DEBUG" really drives the timing bar.
TEST(Keywords, ChangeTheGameThatIsPlayed) {
  ReplayOptions replay;
  replay.words = {"NoMonster", "DEBUG"};
  const ReplayResult result = play_replay(replay, nullptr);
  ASSERT_TRUE(result.final_state);
  EXPECT_EQ(result.final_state->band.indices, NoMonsterBand.indices);
  // With no keys the worm meets the wall after 100 frames. Start-up writes 256 entries; each frame
  // writes 257 (255 ramp, trail, wall) plus 2 for the timing bar, 26156 in all.
  EXPECT_EQ(result.final_state->palette_writes, 256u + 100u * (257u + 2u));
  EXPECT_EQ(result.final_state->dac[0], (std::array<std::uint8_t, 3>{63, 0, 0}));
}

}  // namespace
