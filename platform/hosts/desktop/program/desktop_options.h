// The desktop program's own options, read from the command line before the
// game sees it. The game still gets every argument as one of its words and
// ignores what is not a keyword.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/desktop/settings/window_size.h"
#include "platform/monitor/picture_layout.h"

struct DesktopOptions {
  bool fullscreen = false;                // --fullscreen
  std::optional<WindowSize> window;       // --window WxH, or --scale N as N x 320 by N x 240
  std::optional<PictureScaling> scaling;  // --integer-scaling
  std::optional<std::string> config;      // --config FILE, instead of the usual settings file
  std::optional<std::string> record;      // --record FILE: the game kept there when it ends
  bool title_card = false;                // --title-card: cards before and after, and again
};

enum class DesktopRequest { Play, Help, Version, Refuse };

struct DesktopCommandLine {
  DesktopRequest request = DesktopRequest::Play;
  DesktopOptions options;
  std::string error;  // for Refuse: what is wrong, in one line
};

// --help and --version count only as the only argument; other words starting
// with -- that are not options here are the game's (and ignored by it).
DesktopCommandLine read_desktop_options(int argc, const char* const argv[]);

// The usage text printed by --help.
std::string desktop_usage();
