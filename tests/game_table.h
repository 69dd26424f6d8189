// A table of games in a text file, one a line: fields split by '|', the last
// the replay tool's arguments, split at spaces; lines starting with '#' are
// comments. Each is played on the headless display as the replay tool plays it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"

struct TableGame {
  std::vector<std::string> fields;  // those before the arguments
  std::vector<std::string> arguments;
};

inline std::vector<TableGame> read_game_table(const char* path, int fields_before_arguments) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<TableGame> games;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TableGame game;
    game.fields.resize(fields_before_arguments);
    for (std::string& field : game.fields) std::getline(fields, field, '|');
    std::string arguments;
    std::getline(fields, arguments);
    std::istringstream words(arguments);
    for (std::string word; words >> word;) game.arguments.push_back(word);
    games.push_back(game);
  }
  return games;
}

// The game played with its arguments; a table whose arguments the tool
// refuses fails the test, named by its first field.
inline ReplayResult play_table_game(const TableGame& game) {
  std::vector<const char*> argv{"plasmaworm-replay"};
  for (const std::string& argument : game.arguments) argv.push_back(argument.c_str());
  ReplayOptions options;
  std::string error;
  EXPECT_EQ(parse_replay_options(static_cast<int>(argv.size()), argv.data(), options, error),
            ParseOutcome::Ok)
      << game.fields[0] << ": " << error;
  return play_replay(options);
}
