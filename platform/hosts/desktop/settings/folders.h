#pragma once

#include <string>

// Makes the folder and those above it that are missing, as mkdir -p; false,
// with errno telling why, when one cannot be made.
bool make_folders(const std::string& folder);

// $HOME when it names an absolute folder; empty when it is unset, empty or
// relative, as then it names no folder of the player's.
std::string home_folder();
