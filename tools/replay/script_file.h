// A key script kept in a file: --keys @FILE, or @- for standard input, for
// scripts longer than a command line takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/player/key_script.h"

// Reads the script's keys from the file, without the one line end a text file
// ends with, so that a fault names the file as well as the item. On failure
// returns false and says why in error.
bool read_script_file(std::string_view path, std::vector<ScriptedKey>& keys, std::string& error);
