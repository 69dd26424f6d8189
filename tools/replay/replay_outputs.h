// The files one replay writes: all judged and opened before the game, so
// that a bad path fails at once, and all put in place together, only once
// every one of them is complete.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/output/output_file.h"
#include "tools/replay/replay_options.h"

struct ReplayOutputs {
  std::optional<OutputFile> trace, png, gif, webp;

  // What was not put in place is removed; old files stay as they were.
  ~ReplayOutputs();
  std::array<std::optional<OutputFile>*, 4> all() { return {&trace, &png, &gif, &webp}; }

  // Opens every output the options name; false, with a line naming the path
  // and the cause, when one cannot be written or two lead to one file.
  bool open(const ReplayOptions& options, std::string& error);
  bool on_standard_output();
  // Flushes and closes every output, then puts every file in place.
  bool finish(std::string& error);
  bool commit(std::string& error);
};
