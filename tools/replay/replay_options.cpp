#include "tools/replay/replay_options.h"

#include <string_view>

const char* const ReplayUsage =
    "usage: plasmaworm-replay [--keys SCRIPT] [--max-frames N] [--summary] [--trace FILE] [--] "
    "[WORD...]\n"
    "Plays one game on a headless display and reports what happened.\n"
    "  --keys SCRIPT    keys to type: FRAME:CODE,... (CODE 0-255, or esc, enter, tab,\n"
    "                   backspace, space), queued as the iteration FRAME starts\n"
    "  --max-frames N   end the game once N iterations have completed\n"
    "  --summary        print one JSON object instead of the game's output\n"
    "  --trace FILE     write one JSON line per completed iteration to FILE\n"
    "  WORD...          the game's own arguments, such as debug or nomonster\n";

namespace {

bool parse_count(std::string_view text, std::uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

ParseOutcome parse_replay_options(int argc, const char* const argv[], ReplayOptions& options,
                                  std::string& error) {
  std::string script;
  bool have_script = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;  // the first WORD; "-" alone is one too
    if (arg == "--help" || arg == "-h") return ParseOutcome::Help;
    if (arg == "--summary") {
      options.summary = true;
      continue;
    }

    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name != "--keys" && name != "--max-frames" && name != "--trace") {
      error = "unknown option '" + std::string(arg) + "'";
      return ParseOutcome::BadUsage;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      error = "option " + std::string(name) + " needs a value";
      return ParseOutcome::BadUsage;
    }

    if (name == "--keys") {
      if (have_script && !value.empty()) script += ',';
      script += value;
      have_script = have_script || !value.empty();
    } else if (name == "--max-frames") {
      std::uint64_t frames = 0;
      if (!parse_count(value, frames)) {
        error = "--max-frames needs a whole number of frames, not '" + std::string(value) + "'";
        return ParseOutcome::BadUsage;
      }
      options.max_frames = frames;
    } else {
      if (value.empty()) {
        error = "--trace needs a file name";
        return ParseOutcome::BadUsage;
      }
      options.trace_path = std::string(value);
    }
  }
  for (; i < argc; ++i) options.words.emplace_back(argv[i]);

  if (!parse_key_script(script, options.keys, error)) return ParseOutcome::BadUsage;
  return ParseOutcome::Ok;
}
