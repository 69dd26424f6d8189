/*
 * Turns the desktop settings into INI text and back. Reading loads the whole file into lines
 * first, then has inih pull them one at a time through read_line and hand each name and value to
 * take_setting. Both callbacks share one SettingsReader, whose line count lets a warning name its
 * line. Flags, scaling and the folder go straight into the caller's settings, while the window's
 * size and place wait in the reader until the parse is over. Writing makes the text afresh from
 * the settings, so a player's own remarks in the file are not kept.
 */
#include "platform/hosts/desktop/program/settings_file.h"

#include <ini.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/hosts/desktop/program/folders.h"
#include "platform/output/output_file.h"

namespace {

// Bounds a place to 1048576 either way, so negating a parsed magnitude cannot overflow an int.
constexpr int LargestPlace = 1 << 20;

// Only these two lowercase words count: "True" or "yes" gives nullopt, and the caller warns.
std::optional<bool> parse_flag(const std::string& value) {
  if (value == "true") return true;
  if (value == "false") return false;
  return std::nullopt;
}

// Takes the sign off and parses the rest as a magnitude, since a window can lie left of or above
// the origin: "-12" becomes "12", then -12.
std::optional<int> parse_place(const std::string& value) {
  if (!value.empty() && value[0] == '-') {
    const auto magnitude = parse_whole_number(value.substr(1), 0, LargestPlace);
    if (magnitude) return -*magnitude;
    return std::nullopt;
  }
  return parse_whole_number(value, 0, LargestPlace);
}

// What inih hands out, one line at a time, with the number of that line: the
// handler is called for a line before the next is read, so the count names it.
struct SettingsReader {
  std::vector<std::string> lines;
  // Index of the next line to hand out. Once read_line has moved it on, it is also the number,
  // counted from 1, of the line being handled.
  std::size_t next = 0;
  // Borrowed from read_settings_file's arguments, so a reader must not outlive that call.
  const std::string* path;
  const SettingsWarning* warn;
  DesktopSettings* settings;
  // Halves of a size or a place, which may come in either order and anywhere in their section.
  std::optional<int> width, height, x, y;
};

void warn_line(const SettingsReader& reader, const std::string& why) {
  (*reader.warn)(*reader.path + ":" + std::to_string(reader.next) + ": " + why + "; line ignored");
}

// Stands in for fgets: fills inih's buffer with one line and returns null at the end.
char* read_line(char* out, int size, void* stream) {
  auto& reader = *static_cast<SettingsReader*>(stream);
  if (reader.next >= reader.lines.size()) return nullptr;
  const std::string& line = reader.lines[reader.next++];
  const std::size_t start = line.find_first_not_of(" \t");
  const bool unclosed_heading =
      start != std::string::npos && line[start] == '[' && line.find(']') == std::string::npos;
  // The longest line taken is size - 3 characters: with a buffer of 200, 197 pass (199 < 200) and
  // 198 do not.
  const bool too_long = line.size() + 2 >= static_cast<std::size_t>(size);
  // inih would take a heading with no ] as an error it cannot place, and a
  // long line as several: each is a line of its own to warn about.
  if (unclosed_heading) warn_line(reader, "a section heading without its ]");
  if (too_long) warn_line(reader, "a line longer than " + std::to_string(size - 3) + " characters");
  // A refused line is still handed over, but emptied, so the count stays in step and the copy
  // below always fits the buffer with its terminator.
  const std::string given = unclosed_heading || too_long ? "" : line;
  std::memcpy(out, given.c_str(), given.size() + 1);
  return out;
}

// One name = value; false only to tell inih of a line it could not parse,
// which read_settings_file never counts on.
int take_setting(void* user, const char* section_text, const char* name_text,
                 const char* value_text) {
  auto& reader = *static_cast<SettingsReader*>(user);
  DesktopSettings& settings = *reader.settings;
  const std::string section = section_text, name = name_text;
  // Null comes from ini_allow_no_value, for a line with a name but no "=".
  if (!value_text) {
    warn_line(reader, "'" + name + "' has no value (name = value)");
    return 1;
  }
  const std::string value = value_text;
  const std::string setting = "[" + section + "] " + name;
  auto bad = [&](const char* wanted) {
    warn_line(reader, setting + " wants " + wanted + ", not '" + value + "'");
  };
  auto flag = [&](bool& to) {
    if (const auto parsed = parse_flag(value))
      to = *parsed;
    else
      bad("true or false");
  };
  // A bad value leaves the target alone, so an earlier good line for the same name still holds; of
  // two good ones the later wins.
  auto number = [&](std::optional<int>& to, std::optional<int> parsed, const char* wanted) {
    if (parsed)
      to = parsed;
    else
      bad(wanted);
  };
  // The limits in the warnings are written out by hand, so they must be changed along with
  // SmallestWindow or 16384.
  if (section == "window" && name == "width") {
    number(reader.width, parse_whole_number(value, SmallestWindow.width, 16384),
           "a width from 320 to 16384");
  } else if (section == "window" && name == "height") {
    number(reader.height, parse_whole_number(value, SmallestWindow.height, 16384),
           "a height from 240 to 16384");
  } else if (section == "window" && name == "x") {
    number(reader.x, parse_place(value), "a whole number");
  } else if (section == "window" && name == "y") {
    number(reader.y, parse_place(value), "a whole number");
  } else if (section == "window" && name == "fullscreen") {
    flag(settings.fullscreen);
  } else if (section == "picture" && name == "scaling") {
    if (value == "smooth")
      settings.scaling = PictureScaling::Smooth;
    else if (value == "integer")
      settings.scaling = PictureScaling::Integer;
    else
      bad("smooth or integer");
  } else if (section == "game" && name == "pause_when_inactive") {
    flag(settings.pause_when_inactive);
  } else if (section == "keys" && name == "arrows_steer") {
    flag(settings.arrows_steer);
  } else if (section == "screenshots" && name == "folder") {
    // Empty already means the usual pictures folder, so it is refused here rather than stored.
    if (value.empty())
      bad("a folder");
    else
      settings.screenshot_folder = value;
  } else {
    // Names and sections are compared exactly, so a misspelt or differently capitalised one ends
    // here too.
    warn_line(reader, "no setting " + setting);
  }
  return 1;
}

}  // namespace

// A relative XDG_CONFIG_HOME is passed over, as the XDG rules ask, and HOME is tried next.
std::string default_settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/plasmaworm/plasmaworm.conf";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/plasmaworm/plasmaworm.conf";
  return "";
}

void read_settings_file(const std::string& path, DesktopSettings& settings,
                        const SettingsWarning& warn) {
  std::ifstream file(path);
  if (!file) {
    // These two errors mean there is no such file, which is normal on a first run and stays
    // silent; others, such as a refused permission, are told.
    if (errno != ENOENT && errno != ENOTDIR)
      warn(path + ": cannot read it (" + std::strerror(errno) + "); not used");
    return;
  }
  SettingsReader reader{{}, 0, &path, &warn, &settings, {}, {}, {}, {}};
  for (std::string line; std::getline(file, line);) reader.lines.push_back(line);
  // Every line on its own: no value spread over indented lines, and a name
  // with no value a line to warn about rather than an error inih cannot place.
  ini_allow_multiline = false;
  // Both switches belong to inih, not to this parse, and stay set afterwards.
  ini_allow_no_value = true;
  ini_parse_stream(read_line, &reader, take_setting, &reader);
  // A size or a place counts only when it is whole.
  if (reader.width && reader.height) settings.window = WindowSize{*reader.width, *reader.height};
  if (reader.x && reader.y) settings.place = WindowPlace{*reader.x, *reader.y};
}

// The names and words here must match those take_setting accepts, or the next read would warn
// about the program's own file. A size or place that is not set is left out.
std::string settings_text(const DesktopSettings& settings) {
  std::ostringstream text;
  auto flag = [](bool on) { return on ? "true" : "false"; };
  text << "# plasmaworm's desktop settings; the window's size and place are\n"
          "# remembered when the game ends.\n\n[window]\n";
  if (settings.window)
    text << "width = " << settings.window->width << "\nheight = " << settings.window->height
         << "\n";
  if (settings.place) text << "x = " << settings.place->x << "\ny = " << settings.place->y << "\n";
  text << "fullscreen = " << flag(settings.fullscreen) << "\n\n[picture]\nscaling = "
       << (settings.scaling == PictureScaling::Integer ? "integer" : "smooth")
       << "\n\n[game]\npause_when_inactive = " << flag(settings.pause_when_inactive)
       << "\n\n[keys]\narrows_steer = " << flag(settings.arrows_steer) << "\n\n[screenshots]\n";
  // An empty folder line would be refused on reading, so none is written.
  if (!settings.screenshot_folder.empty())
    text << "folder = " << settings.screenshot_folder << "\n";
  return text.str();
}

bool write_settings_file(const std::string& path, const DesktopSettings& settings,
                         std::string& error) {
  const std::size_t slash = path.rfind('/');
  // Only a path with a folder part needs one made: "a/b/c.conf" makes "a/b", while "c.conf" and
  // "/c.conf" make nothing.
  if (slash != std::string::npos && slash > 0 && !make_folders(path.substr(0, slash))) {
    error = "cannot make the folder for '" + path + "': " + std::strerror(errno);
    return false;
  }
  OutputFile file;
  if (!open_output(path, file, error)) return false;
  const std::string text = settings_text(settings);
  std::fwrite(text.data(), 1, text.size(), file.file);
  return commit_output(file, error);
}
