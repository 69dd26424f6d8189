// The long games of tests/long_games.txt, each giving the summary recorded
// for it: the same bytes on every CPU the game is built for.
#include <gtest/gtest.h>

#include <string>

#include "tests/game_table.h"
#include "tools/replay/sha256.h"

namespace {

TEST(LongGames, EachGivesItsRecordedSummary) {
  // name | summary SHA-256 | arguments
  const std::vector<TableGame> games = read_game_table(LONG_GAMES, 2);
  ASSERT_GE(games.size(), 5u);
  for (const TableGame& game : games) {
    const std::string summary = replay_summary(play_table_game(game)).dump();
    EXPECT_EQ(sha256_hex(summary.data(), summary.size()), game.fields[1])
        << game.fields[0] << " gave " << summary;
  }
}

}  // namespace
