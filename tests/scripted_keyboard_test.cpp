// The scripted games every host that types key scripts must play alike, here
// on the headless display, each ending where the worm's path says it must.
// The DOS replay and the page play the same table against this host.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/credit_line.h"
#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"

namespace {

struct ScriptedGame {
  std::string name, end;
  int frames = 0, x = 0, y = 0;
  std::vector<std::string> arguments;
};

// Reads one game per line as name|frames|end|x|y|arguments, skipping empty lines and those
// starting with #. A file that cannot be opened yields no games, which the caller's minimum of
// five then catches too.
std::vector<ScriptedGame> scripted_games() {
  std::ifstream file(SCRIPTED_GAMES);
  EXPECT_TRUE(file) << SCRIPTED_GAMES;
  std::vector<ScriptedGame> games;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ScriptedGame game;
    std::string frames, x, y, arguments;
    std::getline(fields, game.name, '|');
    std::getline(fields, frames, '|');
    std::getline(fields, game.end, '|');
    std::getline(fields, x, '|');
    std::getline(fields, y, '|');
    // No separator is given here, so the rest of the line is taken, any | included. It is later
    // split at white space, so one argument cannot hold a space.
    std::getline(fields, arguments);
    // stoi throws on a field that does not start with a number, so a malformed line fails the test
    // and is not read as 0.
    game.frames = std::stoi(frames);
    game.x = std::stoi(x);
    game.y = std::stoi(y);
    std::istringstream words(arguments);
    for (std::string word; words >> word;) game.arguments.push_back(word);
    games.push_back(game);
  }
  return games;
}

TEST(ScriptedKeyboard, EveryScriptedGameEndsWhereTheWormsPathSays) {
  const std::vector<ScriptedGame> games = scripted_games();
  ASSERT_GE(games.size(), 5u);
  for (const ScriptedGame& game : games) {
    std::vector<const char*> argv{"plasmaworm-replay"};
    // argv holds bare pointers into game.arguments, so those strings must stay unchanged while it
    // is in use.
    for (const std::string& argument : game.arguments) argv.push_back(argument.c_str());
    ReplayOptions options;
    std::string error;
    ASSERT_EQ(parse_replay_options(static_cast<int>(argv.size()), argv.data(), options, error),
              ParseOutcome::Ok)
        << game.name << ": " << error;
    const ReplayResult result = play_replay(options);
    // Asserted and not just expected, since the next line dereferences it.
    ASSERT_TRUE(result.final_state) << game.name;
    const FinalState& last = *result.final_state;
    EXPECT_EQ(last.worm.frame_counter, game.frames) << game.name;
    EXPECT_STREQ(end_reason(last.worm), game.end.c_str()) << game.name;
    EXPECT_EQ(last.worm.x, game.x) << game.name;
    EXPECT_EQ(last.worm.y, game.y) << game.name;
    EXPECT_EQ(result.output, Credit) << game.name;
  }
}

}  // namespace
