/*
 * Turns the command line into a DesktopCommandLine in two passes: one looks only for a request for
 * help or the version, the other reads the options from left to right. The first bad value ends
 * the reading with Refuse and its reason. Words that match no option are skipped without
 * complaint, and a later option overwrites an earlier one that sets the same field. No file is
 * opened here; play_desktop_program acts on the result.
 */
#include "platform/hosts/desktop/program/desktop_options.h"

#include <cstring>

#include "platform/hosts/desktop/settings/folders.h"
#include "platform/output/quoted_name.h"

namespace {

// Whole division rounds down, so the widest scaled window stays within the limit. With the 16384
// that the --window message names this is 51: 51 x 320 is 16320, while 52 x 320 would be 16640.
constexpr int LargestScale = LargestWindowSide / 320;

// "--name value" or "--name=value"; i moves past what was used.
std::optional<std::string> option_value(const char* name, int argc, const char* const argv[],
                                        int& i, std::string& error) {
  // Counts on is_option having matched, so the character after the name is '=' or the end. In
  // "--window=640x480" the name is 8 long and the value starts at index 9; "--window=" gives an
  // empty value, not an error.
  const char* arg = argv[i];
  const std::size_t length = std::strlen(name);
  if (arg[length] == '=') return std::string(arg + length + 1);
  if (i + 1 >= argc) {
    error = std::string(name) + " needs a value";
    return std::nullopt;
  }
  // The next word is the value whatever it looks like, even one starting with "--". Moving i here
  // keeps the caller's loop from reading it again as an option.
  return std::string(argv[++i]);
}

// The option arg names, written alone or with "=value".
bool is_option(const char* arg, const char* name) {
  const std::size_t length = std::strlen(name);
  // The character after the name is looked at only once the whole name has matched, so the read
  // stays inside the string. It also keeps a longer word such as "--scaled" from passing as
  // "--scale".
  return std::strncmp(arg, name, length) == 0 && (arg[length] == '\0' || arg[length] == '=');
}

}  // namespace

DesktopCommandLine read_desktop_options(int argc, const char* const argv[]) {
  DesktopCommandLine line;
  // Asked for anywhere, whatever else is given (./play adds its own
  // options): the first of them answers.
  for (int i = 1; i < argc && line.request == DesktopRequest::Play; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) line.request = DesktopRequest::Help;
    if (std::strcmp(argv[i], "--version") == 0) line.request = DesktopRequest::Version;
  }
  // Returning before the options are read means a bad one cannot hide the answer: "--scale 0
  // --help" still gives the help.
  if (line.request != DesktopRequest::Play) return line;

  DesktopOptions& options = line.options;
  // Changes line itself and returns a copy of it, so each caller can refuse in one return
  // statement.
  auto refuse = [&line](std::string why) {
    line.request = DesktopRequest::Refuse;
    line.error = std::move(why);
    return line;
  };
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    std::string error;
    if (std::strcmp(arg, "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(arg, "--title-card") == 0) {
      options.title_card = true;
    } else if (std::strcmp(arg, "--integer-scaling") == 0) {
      options.scaling = PictureScaling::Integer;
    } else if (is_option(arg, "--window")) {
      const auto value = option_value("--window", argc, argv, i, error);
      // Empty only when the option was the last word; a value that is there but malformed is
      // caught by the parsing below.
      if (!value) return refuse(error);
      options.window = parse_window_size(*value);
      if (!options.window) {
        return refuse(
            "--window wants WIDTHxHEIGHT, at least 320x240 and at most 16384x16384, not " +
            quoted_name(*value));
      }
    } else if (is_option(arg, "--scale")) {
      const auto value = option_value("--scale", argc, argv, i, error);
      if (!value) return refuse(error);
      const auto scale = parse_whole_number(*value, 1, LargestScale);
      if (!scale)
        return refuse("--scale wants a whole number from 1 to " + std::to_string(LargestScale) +
                      ", not " + quoted_name(*value));
      // Shares its field with --window, so the last of the two given counts. A scale of 3 gives
      // 960 x 720.
      options.window = WindowSize{*scale * SmallestWindow.width, *scale * SmallestWindow.height};
    } else if (is_option(arg, "--config")) {
      const auto value = option_value("--config", argc, argv, i, error);
      if (!value) return refuse(error);
      // play_desktop_program takes an empty path to mean there is no settings file, so an empty
      // name is refused here.
      if (value->empty() || *value == "-")
        return refuse("--config wants the name of a settings file, not " + quoted_name(*value));
      options.config = *value;
    } else if (is_option(arg, "--record")) {
      const auto value = option_value("--record", argc, argv, i, error);
      if (!value) return refuse(error);
      if (value->empty() || *value == "-")
        return refuse("--record wants the name of a file to keep the game in, not " +
                      quoted_name(*value));
      options.record = *value;
    }
  }
  // The request is still Play here. Words such as debug and nomonster left no trace in line; the
  // game reads them from the same argv.
  return line;
}

// Kept in step with read_desktop_options by hand, apart from the settings file's usual place,
// which is spliced in from SettingsPlaceInHelp. Starting from a std::string lets + join the
// pieces.
std::string desktop_usage() {
  return std::string(
             "Usage: plasmaworm [--fullscreen] [--window WxH] [--scale N] [--integer-scaling]\n"
             "                  [--config FILE] [--record FILE] [--title-card] [debug]\n"
             "                  [nomonster]\n"
             "\n"
             "Steer the worm with 8 4 6 2 (up, left, right, down); Esc ends the game.\n"
             "\n"
             "  --fullscreen       start in fullscreen (F11 or Alt+Enter toggles it)\n"
             "  --window WxH       a window of W x H pixels, at least 320x240\n"
             "  --scale N          a window of N x 320 by N x 240 pixels\n"
             "  --integer-scaling  show the picture only at whole multiples of 320 x 240\n"
             "  --config FILE      read and remember the settings in FILE instead of\n"
             "                     ") +
         SettingsPlaceInHelp +
         "\n"
         "  --record FILE      when the game ends, keep it in FILE (its keywords and\n"
         "                     its keys), for plasmaworm-replay --game FILE\n"
         "  --title-card       open on a card that waits for a key; after the game, its\n"
         "                     text screen, where Enter plays again and Esc quits\n"
         "  debug              the timing bar in the border\n"
         "  nomonster          no monster band, and a faster plasma\n"
         "\n"
         "F12 saves a screenshot, F9 starts and stops a GIF recording, Pause holds\n"
         "the game until the next key.\n";
}
