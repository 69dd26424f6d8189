#include "tools/replay/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/output/quoted_name.h"

namespace {

// The file as an error names it.
std::string named(std::string_view path) {
  return path == "-" ? "standard input" : "file " + quoted_name(path);
}

// The file's whole text, standard input's for "-"; what (a key script, a kept
// game) names it in the error when it cannot be read or holds more than
// LongestScriptFile, which is found out as soon as it is read past, so that a
// device or an endless pipe is refused at once.
bool read_text(std::string_view path, const char* what, std::string& text, std::string& error) {
  const bool standard_input = path == "-";
  std::FILE* file = standard_input ? stdin : std::fopen(std::string(path).c_str(), "rb");
  const std::string cannot = std::string("cannot read the ") + what + " in " + named(path);
  if (!file) {
    error = cannot + ": " + std::strerror(errno);
    return false;
  }
  char chunk[1 << 16];
  bool too_long = false;
  for (std::size_t n; !too_long && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    too_long = n > LongestScriptFile - text.size();
    if (!too_long) text.append(chunk, n);
  }
  const bool failed = std::ferror(file) != 0;
  const int why = errno;
  if (!standard_input) std::fclose(file);
  if (too_long) {
    error = std::string("the ") + what + " in " + named(path) + " is longer than " +
            std::to_string(LongestScriptFile >> 20) + " MiB";
  } else if (failed) {
    error = cannot + ": " + std::strerror(why);
  }
  return !too_long && !failed;
}

}  // namespace

bool read_script_file(std::string_view path, std::vector<ScriptedKey>& keys, std::string& error) {
  std::string script;
  if (!read_text(path, "key script", script, error)) return false;
  if (script.ends_with('\n')) script.pop_back();
  if (script.ends_with('\r')) script.pop_back();
  if (!parse_key_script(script, keys, error)) {
    error = "the key script in " + named(path) + ": " + error;
    return false;
  }
  return true;
}

bool read_kept_game_file(std::string_view path, KeptGame& game, std::string& error) {
  std::string text;
  if (!read_text(path, "kept game", text, error)) return false;
  return parse_kept_game(text, path == "-" ? "standard input" : path, game, error);
}
