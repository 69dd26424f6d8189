#include "platform/player/kept_game_file.h"

#include "platform/output/output_file.h"

namespace {

// Let go of, its temporary name removed, unless it was put in place.
struct KeptFile {
  OutputFile output;

  ~KeptFile() { discard_output(output); }
};

}  // namespace

bool can_keep_game(const std::string& path, std::string& error) {
  KeptFile file;
  return open_output(path, file.output, error);
}

bool keep_game(const std::string& path, const KeptGame& game, std::string& error) {
  KeptFile file;
  if (!open_output(path, file.output, error)) return false;
  const std::string text = format_kept_game(game);
  std::fwrite(text.data(), 1, text.size(), file.output.file);
  return commit_output(file.output, error);
}
