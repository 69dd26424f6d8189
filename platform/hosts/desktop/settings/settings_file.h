// The player's settings, kept in an INI file between games:
//   [window]      width, height, x, y (remembered when the game ends), fullscreen
//   [picture]     scaling = smooth | integer
//   [game]        pause_when_inactive
//   [keys]        arrows_steer (the arrow keys type 8, 4, 6, 2)
//   [screenshots] folder (~ at its start is the home folder)
// These are the desktop program's, not the game's: the game reads no file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/desktop/settings/window_size.h"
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

// A settings file is at most this long; anything longer is no settings file.
inline constexpr std::size_t LargestSettingsFile = 1 << 20;

// One line of the file as it was read, to be written back as it stood.
struct SettingsLine {
  std::string text;     // without its line end
  std::string section;  // the [section] the line opens or stands in
  std::string name;     // a setting's (name = value); empty on any other line
  // Where a setting's value stands in the text, as inih read it: after the =
  // and its spaces, before a comment and trailing spaces.
  std::size_t value_at = 0, value_length = 0;
  bool heading = false;  // it opens its section
};

// What a settings file held, for writing it back.
struct SettingsFileText {
  std::vector<SettingsLine> lines;
  // Why the file must be left as it is: it could not be read whole, or a
  // line of it is no setting. Empty when it may be written.
  std::string kept_because;
  // The file is no settings file at all (a folder, a FIFO, a device, or
  // larger than LargestSettingsFile): no game is played with it.
  std::string refused;
};

// Reads the file over settings, returning what it held. A missing file
// leaves them as they are; each line that cannot be used gets one warning
// naming the file and the line (at most ten, then a count), and the rest of
// the file still counts.
SettingsFileText read_settings_file(const std::string& path, DesktopSettings& settings,
                                    const SettingsWarning& warn);

// The text of a new file for settings, every name written out.
std::string settings_text(const DesktopSettings& settings);

// The file's text with the window's remembered settings (size, place and
// fullscreen) as settings has them: every other line as it stood, a setting
// the file lacks added to its section. A file with no lines is new.
std::string rewritten_settings(const SettingsFileText& file, const DesktopSettings& settings);

// Writes the file whole or not at all, creating its folder if need be; false,
// with the reason, when it cannot, or when the file must be left as it is (it
// could not be read, has lines that are no settings, or is read-only).
bool write_settings_file(const std::string& path, const SettingsFileText& file,
                         const DesktopSettings& settings, std::string& error);
