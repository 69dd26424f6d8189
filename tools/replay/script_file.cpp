#include "tools/replay/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/player/key_script.h"

namespace {

bool read_whole(std::FILE* file, std::string& text) {
  char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  return std::ferror(file) == 0;
}

}  // namespace

bool read_script_file(std::string_view path, std::vector<ScriptedKey>& keys, std::string& error) {
  const bool standard_input = path == "-";
  const std::string name = standard_input ? "standard input" : "file '" + std::string(path) + "'";
  std::FILE* file = standard_input ? stdin : std::fopen(std::string(path).c_str(), "rb");
  std::string script;
  const bool read = file && read_whole(file, script);
  const int why = errno;
  if (file && !standard_input) std::fclose(file);
  if (!read) {
    error = "cannot read the key script in " + name + ": " + std::strerror(why);
    return false;
  }
  if (script.ends_with('\n')) script.pop_back();
  if (script.ends_with('\r')) script.pop_back();
  if (!parse_key_script(script, keys, error)) {
    error = "the key script in " + name + ": " + error;
    return false;
  }
  return true;
}
