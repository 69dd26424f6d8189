// The scripted games every host that types key scripts must play alike, here
// on the headless display, each ending where the worm's path says it must.
// The DOS replay and the page play the same table against this host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/credit_line.h"
#include "tests/game_table.h"

namespace {

TEST(ScriptedKeyboard, EveryScriptedGameEndsWhereTheWormsPathSays) {
  // name | frames | end | x | y | arguments
  const std::vector<TableGame> games = read_game_table(SCRIPTED_GAMES, 5);
  ASSERT_GE(games.size(), 5u);
  for (const TableGame& game : games) {
    const std::string& name = game.fields[0];
    const ReplayResult result = play_table_game(game);
    ASSERT_TRUE(result.final_state) << name;
    const FinalState& last = *result.final_state;
    EXPECT_EQ(last.worm.frame_counter, std::stoi(game.fields[1])) << name;
    EXPECT_STREQ(end_reason(last.worm), game.fields[2].c_str()) << name;
    EXPECT_EQ(last.worm.x, std::stoi(game.fields[3])) << name;
    EXPECT_EQ(last.worm.y, std::stoi(game.fields[4])) << name;
    EXPECT_EQ(result.output, Credit) << name;
  }
}

}  // namespace
