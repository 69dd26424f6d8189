// Where screenshots and recordings go, and what they are called.
#pragma once

#include <string>

#include "platform/hosts/desktop/settings/settings_file.h"

// The settings' folder (~ at its start the home folder), else
// $XDG_PICTURES_DIR/plasmaworm, else ~/Pictures/plasmaworm; empty when it
// needs the home folder and HOME names none.
std::string capture_folder(const DesktopSettings& settings);

// folder/plasmaworm-YYYY-MM-DD-HHMMSS-mmm.extension, by the local time now;
// the folder is made if need be. Empty, with the reason, when it cannot be
// (an empty folder is one that could not be known).
std::string new_capture_path(const std::string& folder, const char* extension, std::string& error);
