/*
 * Turns the command line into ReplayOptions in one pass, reading key scripts and a kept game as
 * soon as their option is met, so a bad file is refused during parsing. Rules that involve two
 * options wait until the pass is over, which lets the options come in any order. The remaining
 * arguments become the words; a kept game then supplies keys and words in their place, and the
 * keys are sorted by frame last.
 */
#include "tools/replay/replay_options.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/output/quoted_name.h"
#include "platform/player/text/decimal.h"
#include "tools/replay/script_file.h"

const char* const ReplayUsage =
    "usage: plasmaworm-replay [--keys SCRIPT|@FILE] [--game FILE] [--max-frames N] [--summary]\n"
    "                         [--trace FILE] [--png FILE [--at N]] [--gif FILE [--every K]]\n"
    "                         [--webp FILE] [--from N] [--scale K] [--aspect] [--autopilot]\n"
    "                         [--] [WORD...]\n"
    "Plays one game on a headless display and reports what happened.\n"
    "  --keys SCRIPT    keys to type: FRAME:CODE,... (CODE 0-255, or esc, enter, tab,\n"
    "                   backspace, space), queued as the iteration FRAME starts; an\n"
    "                   item ~DATA is a run of keys in the compact form: base64url of,\n"
    "                   key by key, the frames since the key before as a LEB128\n"
    "                   number, then the code's byte\n"
    "  --keys @FILE     the script in FILE (@- for standard input), up to 256 MiB\n"
    "  --game FILE      play the game kept in FILE (- for standard input) by\n"
    "                   plasmaworm --record: its own words and keys, and no --keys,\n"
    "                   --autopilot or WORD beside it\n"
    "  --max-frames N   end the game once N iterations have completed\n"
    "  --summary        print one JSON object instead of the game's output\n"
    "  --trace FILE     write one JSON line per completed iteration to FILE\n"
    "  --png FILE       write the picture of the last frame, or with --at N of frame N\n"
    "  --gif FILE       write the whole game as an animated GIF at its real speed,\n"
    "                   keeping every K-th frame (--every K, 2 by default)\n"
    "  --webp FILE      write the whole game as a lossless animated WebP, every frame\n"
    "  --from N         start the animations at frame N\n"
    "  --scale K        pictures K times the VGA's size (1 to 16)\n"
    "  --aspect         PNG and GIF in the monitor's 4:3 shape, as the window shows\n"
    "                   it (the GIF's rows repeated, keeping its 256 colours)\n"
    "  --autopilot      let a driver steer the worm away from danger\n"
    "  WORD...          the game's own arguments, such as debug or nomonster\n"
    "A FILE of - is standard output. Files are replaced only once the whole run has\n"
    "succeeded; devices and FIFOs are written directly.\n";

namespace {

// A whole number from low to high, or a reason why not.
bool parse_bounded(std::string_view name, std::string_view text, std::uint64_t low,
                   std::uint64_t high, std::uint64_t& value, std::string& error) {
  // Both ends are allowed: with 1 to 16, the values 1 and 16 pass while 0 and 17 are refused.
  // After a refusal value may hold the number out of range, so callers must not use it.
  if (parse_decimal(text, value) && value >= low && value <= high) return true;
  error = std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
          std::to_string(high) + ", not " + quoted_name(text);
  return false;
}

}  // namespace

ParseOutcome parse_replay_options(int argc, const char* const argv[], ReplayOptions& options,
                                  std::string& error) {
  // Only the keys are cleared. The other fields keep what the caller passed in, so a fresh
  // ReplayOptions is needed for the defaults to hold.
  options.keys.clear();
  bool keys_given = false;
  std::optional<KeptGame> game;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    // An empty argument ends the options as well, and testing the size first keeps arg[0] from
    // being read on it.
    if (arg.size() < 2 || arg[0] != '-') break;  // the first WORD; "-" alone is one too
    // Help wins over whatever follows it, which is not looked at, but a bad option before it has
    // already been refused.
    if (arg == "--help" || arg == "-h") return ParseOutcome::Help;
    // The whole argument must match, so a switch given a value, such as --summary=1, falls through
    // and is refused as an unknown option.
    if (arg == "--summary" || arg == "--aspect" || arg == "--autopilot") {
      (arg == "--summary"  ? options.summary
       : arg == "--aspect" ? options.aspect
                           : options.autopilot) = true;
      continue;
    }

    // Only the first '=' splits, so --png=a=b.png names the file a=b.png. Without one, equals is
    // npos and substr returns the whole argument as the name.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    constexpr std::string_view WithValue[] = {"--keys",  "--game", "--max-frames", "--trace",
                                              "--png",   "--at",   "--gif",        "--every",
                                              "--scale", "--webp", "--from"};
    // Checked before a value is taken, so that a mistyped option is called unknown rather than
    // said to lack a value.
    if (std::find(std::begin(WithValue), std::end(WithValue), name) == std::end(WithValue)) {
      error = "unknown option " + quoted_name(arg);
      return ParseOutcome::BadUsage;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < argc) {
      // The next argument is taken whatever it looks like: --trace - means standard output, and
      // --trace --summary names a file called --summary.
      value = argv[++i];
    } else {
      error = "option " + std::string(name) + " needs a value";
      return ParseOutcome::BadUsage;
    }

    if (name == "--keys") {
      std::vector<ScriptedKey> keys;
      const bool read = value.starts_with('@') ? read_script_file(value.substr(1), keys, error)
                                               : parse_key_script(value, keys, error);
      if (!read) return ParseOutcome::BadUsage;
      options.keys.insert(options.keys.end(), keys.begin(), keys.end());
      // Only a script read from a file is listed, for ReplayOutputs::open to compare with the
      // outputs; keys written on the command line have no file to protect.
      if (value.starts_with('@')) options.inputs.emplace_back("--keys", value.substr(1));
      // Noted apart from the list, so that --keys counts as given beside --game even if its script
      // holds no key.
      keys_given = true;
    } else if (name == "--game") {
      if (game) {
        error = "--game plays one kept game, not two";
        return ParseOutcome::BadUsage;
      }
      // Held in game until the words are known, since a --keys, --autopilot or WORD that rules it
      // out may still follow.
      if (!read_kept_game_file(value, game.emplace(), error)) return ParseOutcome::BadUsage;
      options.inputs.emplace_back("--game", value);
    } else if (name == "--max-frames") {
      std::uint64_t frames = 0;
      // The limit is the largest number of 19 digits, which fits an unsigned 64-bit integer but
      // not a signed one, hence the u. 0 is allowed.
      if (!parse_bounded(name, value, 0, 9'999'999'999'999'999'999u, frames, error))
        return ParseOutcome::BadUsage;
      options.max_frames = frames;
    } else if (name == "--at" || name == "--from" || name == "--every" || name == "--scale") {
      std::uint64_t number = 0;
      const bool frame = name == "--at" || name == "--from";
      // Frame numbers stop at the largest 32-bit signed value, so the casts below lose nothing.
      // They may be 0, while --every and --scale start at 1.
      const std::uint64_t high = frame ? 2147483647 : name == "--every" ? 1000 : 16;
      if (!parse_bounded(name, value, frame ? 0 : 1, high, number, error))
        return ParseOutcome::BadUsage;
      if (name == "--at") options.png_frame = static_cast<std::int32_t>(number);
      if (name == "--from") options.animation_from = static_cast<std::int32_t>(number);
      if (name == "--every") options.gif_every = static_cast<int>(number);
      if (name == "--scale") options.scale = static_cast<int>(number);
    } else {
      // Reached by --png= or by an empty next argument; without this an empty path would count as
      // an output asked for.
      if (value.empty()) {
        error = std::string(name) + " needs a file name";
        return ParseOutcome::BadUsage;
      }
      (name == "--trace" ? options.trace_path
       : name == "--png" ? options.png_path
       : name == "--gif" ? options.gif_path
                         : options.webp_path) = std::string(value);
    }
  }
  if (options.png_frame && !options.png_path) {
    error = "--at names the frame for --png, which is missing";
    return ParseOutcome::BadUsage;
  }
  if (options.aspect && !options.png_path && !options.gif_path) {
    error =
        "--aspect shapes the --png picture or the --gif recording, both missing (the WebP keeps the VGA's own pixels)";
    return ParseOutcome::BadUsage;
  }
  // Starts where the loop stopped: at the first word, or just past "--", so a word after it may
  // begin with a dash.
  for (; i < argc; ++i) options.words.emplace_back(argv[i]);
  if (game) {
    // Anything that types keys or gives words would make it another game.
    if (keys_given || options.autopilot || !options.words.empty()) {
      error =
          "--game plays the kept game's own keys and words: no --keys, --autopilot or WORD beside it";
      return ParseOutcome::BadUsage;
    }
    // Nothing is lost by replacing both lists: the check above has made sure that no keys or words
    // were given.
    options.keys = std::move(game->keys);
    options.words = keyword_arguments(game->keywords);
  }

  // Each script is in frame order; together they are too, keys of one frame
  // in the order written.
  std::stable_sort(options.keys.begin(), options.keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.frame < b.frame; });
  return ParseOutcome::Ok;
}
