#include "platform/hosts/desktop/settings/settings_file.h"

#include <ini.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/hosts/desktop/settings/folders.h"
#include "platform/output/output_file.h"
#include "platform/output/quoted_name.h"
#include "platform/player/text/printable.h"

namespace {

constexpr int LargestPlace = 1 << 20;

std::optional<bool> parse_flag(const std::string& value) {
  if (value == "true") return true;
  if (value == "false") return false;
  return std::nullopt;
}

std::optional<int> parse_place(const std::string& value) {
  if (!value.empty() && value[0] == '-') {
    const auto magnitude = parse_whole_number(value.substr(1), 0, LargestPlace);
    if (magnitude) return -*magnitude;
    return std::nullopt;
  }
  return parse_whole_number(value, 0, LargestPlace);
}

constexpr int MostWarnings = 10;

// What inih hands out, one line at a time, with the number of that line: the
// handler is called for a line before the next is read, so the count names it.
struct SettingsReader {
  SettingsFileText* file;
  std::size_t next = 0;
  const char* given = nullptr;  // the line inih parses, in its buffer
  std::string section;
  int warnings = 0;
  const std::string* path;
  const SettingsWarning* warn;
  DesktopSettings* settings;
  std::optional<int> width, height, x, y;
};

void warn_line(SettingsReader& reader, const std::string& why) {
  if (++reader.warnings > MostWarnings) return;
  (*reader.warn)(escaped_bytes(*reader.path) + ":" + std::to_string(reader.next) + ": " + why +
                 "; line ignored");
}

// A line that is no setting at all: the file it is in is no settings file
// to write over.
void warn_not_a_setting(SettingsReader& reader, const std::string& why) {
  warn_line(reader, why);
  if (reader.file->kept_because.empty())
    reader.file->kept_because =
        "has lines that are not settings (line " + std::to_string(reader.next) + " first)";
}

// A NUL or another control character, which no setting holds; a tab is
// space, and a carriage return may end a line written on DOS.
std::optional<char> control_character(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const bool line_end = byte == '\r' && i + 1 == line.size();
    if ((byte < 0x20 && byte != '\t' && !line_end) || byte == 0x7F) return line[i];
  }
  return std::nullopt;
}

// Where a ; after a space or a tab starts a comment in the line, as inih
// sees one; npos when there is none.
std::size_t inline_comment(const std::string& text) {
  for (std::size_t at = text.find(';', 1); at != std::string::npos; at = text.find(';', at + 1)) {
    if (text[at - 1] == ' ' || text[at - 1] == '\t') return at;
  }
  return std::string::npos;
}

char* read_line(char* out, int size, void* stream) {
  auto& reader = *static_cast<SettingsReader*>(stream);
  std::vector<SettingsLine>& lines = reader.file->lines;
  if (reader.next >= lines.size()) return nullptr;
  SettingsLine& line = lines[reader.next++];
  const std::string& text = line.text;
  // The file may start with UTF-8's byte order mark, which inih passes over.
  const bool mark = reader.next == 1 && text.starts_with("\xEF\xBB\xBF");
  const std::size_t start = text.find_first_not_of(" \t", mark ? 3 : 0);
  const bool heading = start != std::string::npos && text[start] == '[';
  // inih ends a heading at its ] or at a comment, whichever is first.
  const std::size_t close = text.find(']');
  const bool unclosed = heading && (close == std::string::npos || inline_comment(text) < close);
  if (heading && !unclosed) reader.section = text.substr(start + 1, close - start - 1);
  line.section = reader.section;
  line.heading = heading && !unclosed;
  const std::optional<char> control = control_character(text);
  const bool too_long = text.size() + 2 >= static_cast<std::size_t>(size);
  // inih would take a heading with no ] as an error it cannot place, a long
  // line as several, and a NUL as the line's end: each is a line of its own
  // to warn about.
  if (control)
    warn_not_a_setting(reader, "a control character " + printable(std::string(1, *control)));
  else if (unclosed)
    warn_not_a_setting(reader, "a section heading without its ]");
  else if (too_long)
    warn_not_a_setting(reader, "a line longer than " + std::to_string(size - 3) + " characters");
  const std::string given = control || unclosed || too_long ? "" : text;
  std::memcpy(out, given.c_str(), given.size() + 1);
  reader.given = out;
  return out;
}

int take_setting(void* user, const char* section_text, const char* name_text,
                 const char* value_text) {
  auto& reader = *static_cast<SettingsReader*>(user);
  DesktopSettings& settings = *reader.settings;
  const std::string section = section_text, name = name_text;
  if (!value_text) {
    warn_not_a_setting(reader, printable(name) + " has no value (name = value)");
    return 1;
  }
  if (name.empty()) {
    warn_not_a_setting(reader, "a value with no name");
    return 1;
  }
  if (section.empty()) {
    warn_not_a_setting(reader, printable(name) + " stands before any [section]");
    return 1;
  }
  // inih hands out the name and the value where they stand in its buffer.
  SettingsLine& line = reader.file->lines[reader.next - 1];
  line.section = section;
  line.name = name;
  line.value_at = static_cast<std::size_t>(value_text - reader.given);
  line.value_length = std::strlen(value_text);
  const std::string value = value_text;
  const std::string setting = "[" + section + "] " + name;
  auto bad = [&](const char* wanted) {
    warn_line(reader, setting + " wants " + wanted + ", not " + printable(value));
  };
  auto flag = [&](bool& to) {
    if (const auto parsed = parse_flag(value))
      to = *parsed;
    else
      bad("true or false");
  };
  auto number = [&](std::optional<int>& to, std::optional<int> parsed, const char* wanted) {
    if (parsed)
      to = parsed;
    else
      bad(wanted);
  };
  if (section == "window" && name == "width") {
    number(reader.width, parse_whole_number(value, SmallestWindow.width, LargestWindowSide),
           "a width from 320 to 16384");
  } else if (section == "window" && name == "height") {
    number(reader.height, parse_whole_number(value, SmallestWindow.height, LargestWindowSide),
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
    // ~ is the home folder; another user's (~name) is not looked up.
    if (value.empty() || (value[0] == '~' && value.size() > 1 && value[1] != '/'))
      bad("a folder (~ or ~/... in the home folder)");
    else
      settings.screenshot_folder = value;
  } else {
    warn_line(reader, "no setting " + printable(setting));
  }
  return 1;
}

// The file's lines, read whole unless it is longer than a settings file can
// be; false, with the reason, when it could not be read.
bool read_lines(int fd, SettingsFileText& file, std::string& why) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > LargestSettingsFile) {
      file.refused = "larger than " + std::to_string(LargestSettingsFile >> 20) +
                     " MiB, it is no settings file";
      return false;
    }
  }
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    file.lines.push_back({text.substr(at, end - at), {}, {}, 0, 0, false});
    at = end + 1;
  }
  return true;
}

// Opens the file to read, as a file only: a FIFO or a device is never
// opened, as it could wait for ever or never end. -1 when it is missing or
// cannot be read, with the reason in file.
int open_settings(const std::string& path, SettingsFileText& file, const SettingsWarning& warn) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) return -1;
  const int fd = open_to_read(path);
  if (fd < 0 || fstat(fd, &status) != 0) {
    file.kept_because = std::string("could not be read (") + std::strerror(errno) + ")";
    warn(escaped_bytes(path) + ": cannot read it (" + std::strerror(errno) + "); not used");
    if (fd >= 0) close(fd);
    return -1;
  }
  if (const char* kind = kind_of_file(status.st_mode)) {
    file.refused = std::string(kind) + ", not a settings file";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

SettingsFileText read_settings_file(const std::string& path, DesktopSettings& settings,
                                    const SettingsWarning& warn) {
  SettingsFileText file;
  const int fd = open_settings(path, file, warn);
  std::string why;
  const bool read_whole = fd >= 0 && read_lines(fd, file, why);
  if (fd >= 0) close(fd);
  if (!file.refused.empty()) {
    file.refused = escaped_bytes(path) + ": " + file.refused;
    file.kept_because = "is no settings file";
  } else if (fd >= 0 && !read_whole) {
    file.kept_because = "could not be read whole (" + why + ")";
    warn(escaped_bytes(path) + ": cannot read it (" + why + "); not used");
  }
  if (!read_whole) {
    file.lines.clear();
    return file;
  }
  SettingsReader reader{&file, 0, nullptr, {}, 0, &path, &warn, &settings, {}, {}, {}, {}};
  // Every line on its own: no value spread over indented lines, and a name
  // with no value a line to warn about rather than an error inih cannot place.
  ini_allow_multiline = false;
  ini_allow_no_value = true;
  ini_parse_stream(read_line, &reader, take_setting, &reader);
  if (reader.warnings > MostWarnings)
    warn(escaped_bytes(path) + ": " + std::to_string(reader.warnings - MostWarnings) +
         " more lines ignored as well");
  // A size or a place counts only when it is whole.
  if (reader.width && reader.height) settings.window = WindowSize{*reader.width, *reader.height};
  if (reader.x && reader.y) settings.place = WindowPlace{*reader.x, *reader.y};
  return file;
}
