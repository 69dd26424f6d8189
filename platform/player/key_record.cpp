/*
 * Opens one output for the key script and one for the words, fills both and commits them at the
 * end. can_keep_game stops after the opening, and KeptFiles then hands both outputs to
 * discard_output.
 */
#include "platform/player/key_record.h"

#include "platform/output/output_file.h"

namespace {

struct KeptFiles {
  OutputFile script, args;

  // Runs on every return, after a commit too, so discard_output must accept an output already
  // committed or never opened.
  ~KeptFiles() {
    discard_output(script);
    discard_output(args);
  }
};

bool open_both(const std::string& path, KeptFiles& files, std::string& error) {
  return open_output(path, files.script, error) && open_output(path + ".args", files.args, error);
}

}  // namespace

bool can_keep_game(const std::string& path, std::string& error) {
  KeptFiles files;
  return open_both(path, files, error);
}

bool keep_game(const std::string& path, std::span<const ScriptedKey> keys,
               const std::vector<std::string>& words, std::string& error) {
  KeptFiles files;
  if (!open_both(path, files, error)) return false;
  const std::string script = format_key_script(keys) + '\n';
  std::fwrite(script.data(), 1, script.size(), files.script.file);
  for (const std::string& word : words) {
    if (word.find_first_of("\r\n") == std::string::npos) {
      std::fprintf(files.args.file, "%s\n", word.c_str());
    }
  }
  // The script last: a game is kept once its script is there.
  return commit_output(files.args, error) && commit_output(files.script, error);
}
