// The player's folders as the system names them, and the few calls on files
// that differ between Linux (folders_posix.cpp) and Windows
// (folders_windows.cpp).
#pragma once

#include <string>

// Makes the folder and those above it that are missing, as mkdir -p; false,
// with errno telling why, when one cannot be made.
bool make_folders(const std::string& folder);

// The player's home folder when the system names an absolute one ($HOME on
// Linux, %USERPROFILE% on Windows); empty when it names none, or a relative
// one, as then it names no folder of the player's.
std::string home_folder();

// Where the settings live: $XDG_CONFIG_HOME/plasmaworm/plasmaworm.conf,
// ~/.config/... when that is unset or relative; on Windows
// %APPDATA%\plasmaworm\plasmaworm.conf. Empty, with the reason, when none is
// named.
std::string default_settings_path(std::string& why);

// The settings' place as --help names it to the player.
extern const char* const SettingsPlaceInHelp;

// Where pictures go unless the settings name a folder: $XDG_PICTURES_DIR/
// plasmaworm, else ~/Pictures/plasmaworm; on Windows plasmaworm in the
// player's Pictures folder. Empty when there is none.
std::string default_pictures_folder();

// The name in the folder, joined by the system's separator.
std::string joined_path(const std::string& folder, const std::string& name);

// Opens a file to read without waiting on it (a FIFO with no writer) and
// without its becoming the program's terminal; -1 with errno when it cannot.
int open_to_read(const std::string& path);
