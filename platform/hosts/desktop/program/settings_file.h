// The player's settings, kept in an INI file between games:
//   [window]      width, height, x, y (remembered when the game ends), fullscreen
//   [picture]     scaling = smooth | integer
//   [game]        pause_when_inactive
//   [keys]        arrows_steer (the arrow keys type 8, 4, 6, 2)
//   [screenshots] folder
// These are the desktop program's, not the game's: the game reads no file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/hosts/desktop/program/desktop_options.h"
#include "platform/monitor/picture_layout.h"

struct WindowPlace {
  int x, y;
};

struct DesktopSettings {
  std::optional<WindowSize> window;
  std::optional<WindowPlace> place;
  bool fullscreen = false;
  PictureScaling scaling = PictureScaling::Smooth;
  bool pause_when_inactive = false;
  bool arrows_steer = false;
  std::string screenshot_folder;  // empty: the usual pictures folder
};

using SettingsWarning = std::function<void(const std::string&)>;

// $XDG_CONFIG_HOME/plasmaworm/plasmaworm.conf, ~/.config/... when that is
// unset; empty when neither can be known.
std::string default_settings_path();

// Reads the file over settings. A missing file leaves them as they are; each
// line that cannot be used gets one warning naming the file and the line, and
// the rest of the file still counts.
void read_settings_file(const std::string& path, DesktopSettings& settings,
                        const SettingsWarning& warn);

// The file's text for settings, every name written out.
std::string settings_text(const DesktopSettings& settings);

// Writes the file whole or not at all, creating its folder if need be; false,
// with the reason, when it cannot.
bool write_settings_file(const std::string& path, const DesktopSettings& settings,
                         std::string& error);
