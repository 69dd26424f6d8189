// The replay's command line, any arguments (the input split at zero bytes),
// and the files it names, made inside a folder of the target's own that
// holds a file, a folder, a symlink to the file and one to a name not taken.
// Options that parse are written out again and read back the same; a refusal
// says why. Outputs that open are written, finished and put in place and
// then hold exactly what was written, where their path leads; outputs that
// are refused leave the folder as it was. No temporary name stays behind.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/key_script_text.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/replay_outputs.h"

namespace {

void fail(const char* rule) {
  std::fprintf(stderr, "broken: %s\n", rule);
  std::abort();
}

// Made once, removed when the fuzzer exits.
char folder_name[] = "/tmp/fuzz_replay_outputs_XXXXXX";

const std::string& folder() {
  static const std::string made = [] {
    if (!mkdtemp(folder_name)) fail("a folder of its own");
    std::atexit([] { std::system((std::string("rm -rf '") + folder_name + "'").c_str()); });
    return std::string(folder_name);
  }();
  return made;
}

std::string read_all(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Name -> what it holds ("<dir>", "<link>target" for symlinks).
std::map<std::string, std::string> listing() {
  std::map<std::string, std::string> names;
  DIR* d = opendir(folder().c_str());
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder() + "/" + name;
    struct stat s {};
    lstat(path.c_str(), &s);
    if (S_ISLNK(s.st_mode)) {
      char target[256] = {};
      readlink(path.c_str(), target, sizeof target - 1);
      names[name] = std::string("<link>") + target;
    } else {
      names[name] = S_ISDIR(s.st_mode) ? "<dir>" : read_all(path);
    }
  }
  closedir(d);
  return names;
}

void set_up_folder() {
  std::system(("rm -rf '" + folder() + "'/* '" + folder() + "'/.[!.]*").c_str());
  std::ofstream(folder() + "/old") << "old";
  mkdir((folder() + "/dir").c_str(), 0755);
  symlink("old", (folder() + "/link").c_str());
  symlink("new", (folder() + "/dangling").c_str());
}

// A path inside the folder, from any text: one name of its letters, digits,
// dots, dashes and underscores, in the folder or, when the text had a
// slash, in its subfolder "dir". Never "." or "..": nothing leaves the folder.
std::string inside(const std::string& path) {
  std::string name;
  for (const char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_')
      name += c;
  }
  if (name.size() > 100) name.resize(100);
  if (name.empty() || name == "." || name == "..") name = "x";
  return folder() + (path.find('/') != std::string::npos ? "/dir/" : "/") + name;
}

std::vector<std::string> written_out(const ReplayOptions& o) {
  std::vector<std::string> args{"plasmaworm-replay"};
  if (!o.keys.empty()) args.push_back("--keys=" + key_script_text(o.keys));
  if (o.max_frames) args.push_back("--max-frames=" + std::to_string(*o.max_frames));
  if (o.summary) args.emplace_back("--summary");
  if (o.trace_path) args.push_back("--trace=" + *o.trace_path);
  if (o.png_path) args.push_back("--png=" + *o.png_path);
  if (o.png_frame) args.push_back("--at=" + std::to_string(*o.png_frame));
  if (o.gif_path) args.push_back("--gif=" + *o.gif_path);
  if (o.gif_every != 2) args.push_back("--every=" + std::to_string(o.gif_every));
  if (o.webp_path) args.push_back("--webp=" + *o.webp_path);
  if (o.animation_from != 0) args.push_back("--from=" + std::to_string(o.animation_from));
  if (o.scale != 1) args.push_back("--scale=" + std::to_string(o.scale));
  if (o.aspect) args.emplace_back("--aspect");
  if (o.autopilot) args.emplace_back("--autopilot");
  args.emplace_back("--");
  for (const std::string& word : o.words) args.push_back(word);
  return args;
}

bool same_options(const ReplayOptions& a, const ReplayOptions& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (std::size_t i = 0; i < a.keys.size(); ++i) {
    if (a.keys[i].frame != b.keys[i].frame || a.keys[i].code != b.keys[i].code) return false;
  }
  return a.max_frames == b.max_frames && a.summary == b.summary && a.trace_path == b.trace_path &&
         a.png_path == b.png_path && a.png_frame == b.png_frame && a.gif_path == b.gif_path &&
         a.gif_every == b.gif_every && a.webp_path == b.webp_path &&
         a.animation_from == b.animation_from && a.scale == b.scale && a.aspect == b.aspect &&
         a.autopilot == b.autopilot && a.words == b.words;
}

ParseOutcome parse(const std::vector<std::string>& args, ReplayOptions& options,
                   std::string& error) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return parse_replay_options(static_cast<int>(args.size()), argv.data(), options, error);
}

// Where a path inside the folder ends up: a symlink's target.
std::string landing(const std::string& path) {
  if (path == folder() + "/link") return folder() + "/old";
  if (path == folder() + "/dangling") return folder() + "/new";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"plasmaworm-replay"};
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(arg);

  ReplayOptions options;
  std::string error;
  const ParseOutcome outcome = parse(args, options, error);
  if (outcome == ParseOutcome::BadUsage && error.empty()) fail("a refusal says why");
  if (outcome != ParseOutcome::Ok) return 0;
  ReplayOptions again;
  if (parse(written_out(options), again, error) != ParseOutcome::Ok ||
      !same_options(options, again)) {
    fail("options written out read back the same");
  }

  set_up_folder();
  for (auto* path :
       {&options.trace_path, &options.png_path, &options.gif_path, &options.webp_path}) {
    if (*path) *path = inside(**path);
  }
  options.summary = false;
  const auto before = listing();
  std::map<std::string, std::string> wrote;
  {
    ReplayOutputs outputs;
    if (!outputs.open(options, error)) {
      if (error.rfind("cannot write '", 0) != 0) fail("a refusal names its path");
    } else {
      for (auto* output : outputs.all()) {
        if (!*output) continue;
        const std::string text = "written to " + (*output)->path;
        std::fputs(text.c_str(), (*output)->file);
        if (!wrote.emplace(landing((*output)->path), text).second)
          fail("no two outputs lead to one file");
      }
      if (!outputs.finish(error) || !outputs.commit(error))
        fail("outputs that opened are put in place");
    }
  }
  if (wrote.empty() && listing() != before) fail("refused outputs leave the folder as it was");
  for (const auto& [path, text] : wrote) {
    if (read_all(path) != text) fail("an output holds what was written, where its path leads");
  }
  for (const auto& [name, text] : listing()) {
    if (name.rfind(".pw-", 0) == 0 && !wrote.count(folder() + "/" + name))
      fail("no temporary name stays behind");
  }
  return 0;
}
