// Writing the settings file: a new one with every name, or the player's own
// with only the remembered settings changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/hosts/desktop/settings/folders.h"
#include "platform/hosts/desktop/settings/settings_file.h"
#include "platform/output/output_file.h"
#include "platform/output/quoted_name.h"

namespace {

const char* flag(bool on) { return on ? "true" : "false"; }

// The line with its value replaced: what stands around the value (the name,
// the spaces, a comment after it, a DOS line end) stays as it was.
std::string with_value(const SettingsLine& line, const std::string& value) {
  std::string before = line.text.substr(0, line.value_at);
  std::string after = line.text.substr(line.value_at + line.value_length);
  // Where there was no value, spaces keep it apart from the = and a comment.
  if (line.value_length == 0 && !before.empty() && before.back() != ' ' && before.back() != '\t')
    before += ' ';
  if (line.value_length == 0 && !after.empty() && after[0] == ';') after = " " + after;
  return before + value + after;
}

// The setting's last line (the one that counted) takes the value; without
// one, the setting goes after the last line of its last section, or in a new
// section at the end, its lines ending as the line before them does.
void set(std::vector<SettingsLine>& lines, const std::string& section, const std::string& name,
         const std::string& value) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->section == section && line->name == name) {
      line->text = with_value(*line, value);
      return;
    }
  }
  std::size_t after = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].section == section && (!lines[i].name.empty() || lines[i].heading)) after = i + 1;
  }
  const std::string before =
      lines.empty() ? "" : (after > 0 ? lines[after - 1] : lines.back()).text;
  const std::string end = before.ends_with('\r') ? "\r" : "";
  if (after == 0) {
    if (!lines.empty() && before != end) lines.push_back({end, "", "", 0, 0, false});
    lines.push_back({"[" + section + "]" + end, section, "", 0, 0, true});
    after = lines.size();
  }
  const std::string text = name + " = ";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after),
               {text + value + end, section, name, text.size(), value.size(), false});
}

// Read-only to the player, whoever runs the program: root may write over
// any file, but not over one the player made read-only.
bool read_only(const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  return (file.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::string settings_text(const DesktopSettings& settings) {
  std::ostringstream text;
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
  if (!settings.screenshot_folder.empty())
    text << "folder = " << settings.screenshot_folder << "\n";
  return text.str();
}

std::string rewritten_settings(const SettingsFileText& file, const DesktopSettings& settings) {
  if (file.lines.empty()) return settings_text(settings);
  std::vector<SettingsLine> lines = file.lines;
  if (settings.window) {
    set(lines, "window", "width", std::to_string(settings.window->width));
    set(lines, "window", "height", std::to_string(settings.window->height));
  }
  if (settings.place) {
    set(lines, "window", "x", std::to_string(settings.place->x));
    set(lines, "window", "y", std::to_string(settings.place->y));
  }
  set(lines, "window", "fullscreen", flag(settings.fullscreen));
  std::string text;
  for (const SettingsLine& line : lines) text += line.text + "\n";
  return text;
}

bool write_settings_file(const std::string& path, const SettingsFileText& file,
                         const DesktopSettings& settings, std::string& error) {
  if (!file.kept_because.empty() || read_only(path)) {
    error = quoted_name(path) + " " +
            (file.kept_because.empty() ? "is read-only" : file.kept_because) + ": left as it is";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !make_folders(path.substr(0, slash))) {
    error = "cannot make the folder for " + quoted_name(path) + ": " + std::strerror(errno);
    return false;
  }
  OutputFile output;
  if (!open_output(path, output, error)) return false;
  const std::string text = rewritten_settings(file, settings);
  std::fwrite(text.data(), 1, text.size(), output.file);
  return commit_output(output, error);
}
