#include "platform/player/kept_game_file.h"

#include <sys/stat.h>

#include "platform/output/quoted_name.h"

namespace {

bool refuse(const std::string& path, const char* what, std::string& error) {
  error = "cannot keep the game in " + quoted_name(path) + ": it is " + what + ", not a file";
  return false;
}

}  // namespace

bool open_kept_game(const std::string& path, KeptGameFile& file, std::string& error) {
  // A FIFO or a device is not opened at all: either could hold the game
  // before it starts, waiting for a reader.
  // A folder is open_output's to name.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
    if (const char* kind = kind_of_file(status.st_mode)) return refuse(path, kind, error);
  }
  if (!open_output(path, file.output, error)) return false;
  if (file.output.standard_output) {
    discard_output(file.output);
    return refuse(path, "standard output", error);
  }
  return true;
}

bool keep_game(KeptGameFile& file, const KeptGame& game, std::string& error) {
  const std::string text = format_kept_game(game);
  std::fwrite(text.data(), 1, text.size(), file.output.file);
  return commit_output(file.output, error);
}
