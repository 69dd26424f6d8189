// The command line of plasmaworm-replay:
//   plasmaworm-replay [--keys SCRIPT|@FILE] [--game FILE] [--max-frames N] [--summary]
//                     [--trace FILE] [--png FILE [--at N]] [--gif FILE [--every K]]
//                     [--webp FILE] [--from N] [--scale K] [--aspect] [--autopilot]
//                     [--] [WORD...]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/player/text/key_script.h"

struct ReplayOptions {
  std::vector<ScriptedKey> keys;
  std::optional<std::uint64_t> max_frames;
  bool summary = false;
  // The files read, each with the option that named it: no output may
  // write over one.
  std::vector<std::pair<std::string, std::string>> inputs;
  std::optional<std::string> trace_path;
  std::optional<std::string> png_path;
  std::optional<std::int32_t> png_frame;  // --at: the iteration whose retrace is pictured
  std::optional<std::string> gif_path;
  int gif_every = 2;
  std::optional<std::string> webp_path;
  std::int32_t animation_from = 0;  // --from: the first frame the animations show
  int scale = 1;
  bool aspect = false;
  bool autopilot = false;
  std::vector<std::string> words;  // handed to the game after its program name
};

enum class ParseOutcome { Ok, Help, BadUsage };

// Options come first; the first argument that is not an option, or all that
// follow "--", are the game's WORDs. Options take their value as the next
// argument or after '=' (--keys=0:27). Repeated --keys scripts add up;
// --keys @FILE reads one from FILE, @- from standard input. --game FILE
// (- for standard input) is a kept game: its keys and words, and no others.
// On bad usage says why in error.
ParseOutcome parse_replay_options(int argc, const char* const argv[], ReplayOptions& options,
                                  std::string& error);

extern const char* const ReplayUsage;
