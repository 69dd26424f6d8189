// The long games of tests/long_games.txt, each giving the summary recorded
// for it: the same bytes on every CPU the game is built for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/sha256.h"

namespace {

struct LongGame {
  std::string name, summary_sha256;
  std::vector<std::string> arguments;
};

std::vector<LongGame> long_games() {
  std::ifstream file(LONG_GAMES);
  EXPECT_TRUE(file) << LONG_GAMES;
  std::vector<LongGame> games;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    LongGame game;
    std::string arguments;
    std::getline(fields, game.name, '|');
    std::getline(fields, game.summary_sha256, '|');
    std::getline(fields, arguments);
    std::istringstream words(arguments);
    for (std::string word; words >> word;) game.arguments.push_back(word);
    games.push_back(game);
  }
  return games;
}

TEST(LongGames, EachGivesItsRecordedSummary) {
  const std::vector<LongGame> games = long_games();
  ASSERT_GE(games.size(), 5u);
  for (const LongGame& game : games) {
    std::vector<const char*> argv{"plasmaworm-replay"};
    for (const std::string& argument : game.arguments) argv.push_back(argument.c_str());
    ReplayOptions options;
    std::string error;
    ASSERT_EQ(parse_replay_options(static_cast<int>(argv.size()), argv.data(), options, error),
              ParseOutcome::Ok)
        << game.name << ": " << error;
    const std::string summary = replay_summary(play_replay(options)).dump();
    EXPECT_EQ(sha256_hex(summary.data(), summary.size()), game.summary_sha256)
        << game.name << " gave " << summary;
  }
}

}  // namespace
