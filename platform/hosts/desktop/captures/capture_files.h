// Where screenshots and recordings go, and what they are called.
#pragma once

#include <string>

#include "platform/hosts/desktop/program/settings_file.h"

// The settings' folder, else $XDG_PICTURES_DIR/plasmaworm, else
// ~/Pictures/plasmaworm.
std::string capture_folder(const DesktopSettings& settings);

// folder/plasmaworm-YYYY-MM-DD-HHMMSS-mmm.extension, by the local time now;
// the folder is made if need be. Empty, with the reason, when it cannot be.
std::string new_capture_path(const std::string& folder, const char* extension, std::string& error);
