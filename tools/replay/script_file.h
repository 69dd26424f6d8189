// Key scripts and kept games read from files: --keys @FILE and --game FILE,
// or @- and - for standard input, for games longer than a command line takes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/player/text/kept_game.h"
#include "platform/player/text/key_script.h"

// The most either file may hold: many hours of keys, and a bound for a device
// or an endless pipe given by mistake.
constexpr std::size_t LongestScriptFile = std::size_t{256} << 20;

// Reads the script's keys from the file, without the one line end a text file
// ends with, so that a fault names the file as well as the item. On failure
// returns false and says why in error.
bool read_script_file(std::string_view path, std::vector<ScriptedKey>& keys, std::string& error);

// Reads a kept game from the file. On failure returns false and says why in
// error; a malformed game is named by the file and the line ("standard
// input:2: ..." for -).
bool read_kept_game_file(std::string_view path, KeptGame& game, std::string& error);
