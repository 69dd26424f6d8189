#include "tools/dos_replay/dos_job.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/hosts/dos/replay/replay_files.h"
#include "platform/player/text/printable.h"

namespace {

// A byte a batch line does not hand the program as it is: a line end, the
// other control bytes the shell drops, a batch variable's % and the shell's
// redirections and pipe, which it seeks by its own count of quotes.
bool mangled_in_a_batch_line(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 32 && c != '\t') || std::strchr("%<>|", c);
}

// The word in double quotes, so that the program's command-line splitting
// gives it back byte for byte. A quote of the word is escaped by a backslash.
// A backslash of the word right before a quote of the line would be read as
// an escape, so a run of them ending the word, or before one of its quotes,
// gets one backslash more, which the splitter drops as it reads the quote after
// it as a quote; before a quote of the word that one closes the stretch, and a
// second opens it again.
std::string quoted_for_dos(const std::string& word) {
  std::string quoted = "\"";
  bool after_backslash = false;
  for (const char c : word) {
    if (c == '"')
      quoted += after_backslash ? "\\\"\"\\\"" : "\\\"";
    else
      quoted += c;
    after_backslash = c == '\\';
  }
  return quoted + (after_backslash ? "\\\"" : "\"");
}

std::string path_in(const std::string& directory, const char* name) {
  return directory + "/" + name;
}

constexpr const char* ReportFile = "REPORT.TXT";
constexpr std::string_view SummaryReport = "summary\n";
constexpr std::string_view OutputReport = "output\n";

bool read_whole_file(const std::string& path, std::vector<char>& contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

bool check_dos_replay_options(const ReplayOptions& options, std::string& error) {
  const ReplayOptions plain;
  if (options.trace_path || options.png_path || options.gif_path || options.webp_path ||
      options.autopilot || options.scale != plain.scale || options.aspect ||
      options.animation_from != plain.animation_from || options.gif_every != plain.gif_every) {
    error = "a DOS replay takes only --keys, --game, --max-frames, --summary and the game's words";
    return false;
  }
  if (options.keys.size() > MaxReplayKeys) {
    error = "a DOS replay takes at most " + std::to_string(MaxReplayKeys) + " keys";
    return false;
  }
  return true;
}

bool dos_command_tail(const std::vector<std::string>& words, std::string& tail,
                      std::string& error) {
  tail.clear();
  for (const std::string& word : words) {
    if (std::any_of(word.begin(), word.end(), mangled_in_a_batch_line)) {
      error = "the word " + printable(word) + " cannot be passed on a DOS command line";
      return false;
    }
    tail += ' ';
    tail += quoted_for_dos(word);
  }
  // DOS hands a program at most 126 characters after its name.
  if (tail.size() > 126) {
    error = "the words do not fit on a DOS command line (126 characters, quoted)";
    return false;
  }
  return true;
}

bool write_dos_job(const ReplayOptions& options, const std::string& directory, std::string& error) {
  std::string tail;
  if (!dos_command_tail(options.words, tail, error)) return false;

  ReplayJobHeader header{};
  std::memcpy(header.magic, ReplayJobMagic, sizeof header.magic);
  header.key_count = static_cast<std::uint32_t>(options.keys.size());
  header.has_frame_limit = options.max_frames ? 1 : 0;
  const std::uint64_t limit = options.max_frames.value_or(0);
  header.frame_limit_low = static_cast<std::uint32_t>(limit);
  header.frame_limit_high = static_cast<std::uint32_t>(limit >> 32);
  std::ofstream job(path_in(directory, ReplayJobFile), std::ios::binary);
  job.write(reinterpret_cast<const char*>(&header), sizeof header);
  for (const ScriptedKey& key : options.keys) {
    const ReplayJobKey entry{key.frame, key.code};
    job.write(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  std::ofstream batch(path_in(directory, "RUN.BAT"), std::ios::binary);
  // The redirection first: the shell looks for it outside what it counts as
  // quoted, and an escaped quote upsets its count.
  batch << "@echo off\r\n> STDOUT.TXT PWREPLAY.COM" << tail << "\r\n";
  std::ofstream report(path_in(directory, ReportFile), std::ios::binary);
  report << (options.summary ? SummaryReport : OutputReport);
  if (!job.flush() || !batch.flush() || !report.flush()) {
    error = "cannot write the job into " + directory;
    return false;
  }
  return true;
}

bool read_dos_result(const std::string& directory, ReplayResult& result, bool& summary,
                     std::string& error) {
  std::vector<char> report;
  if (!read_whole_file(path_in(directory, ReportFile), report)) {
    error = "the job in " + directory + " has no REPORT.TXT";
    return false;
  }
  const std::string_view reported(report.data(), report.size());
  if (reported != SummaryReport && reported != OutputReport) {
    error = "REPORT.TXT names no report";
    return false;
  }
  summary = reported == SummaryReport;

  std::vector<char> contents;
  if (!read_whole_file(path_in(directory, ReplayResultFile), contents)) {
    error = "the DOS replay left no REPLAY.OUT";
    return false;
  }
  constexpr std::size_t StateSize = sizeof ReplayResultMagic + sizeof(FinalState);
  std::int32_t status = 0;
  if (contents.size() != sizeof status && contents.size() != StateSize + sizeof status) {
    error = "REPLAY.OUT holds " + std::to_string(contents.size()) + " bytes, not a whole game";
    return false;
  }
  std::memcpy(&status, contents.data() + contents.size() - sizeof status, sizeof status);
  result.exit_status = status;

  if (contents.size() > sizeof status) {
    if (std::memcmp(contents.data(), ReplayResultMagic, sizeof ReplayResultMagic) != 0) {
      error = "REPLAY.OUT is not a replay's result";
      return false;
    }
    auto state = std::make_unique<FinalState>();
    std::memcpy(static_cast<void*>(state.get()), contents.data() + sizeof ReplayResultMagic,
                sizeof *state);
    result.final_state = std::move(state);
  }

  std::vector<char> output;
  if (!read_whole_file(path_in(directory, "STDOUT.TXT"), output)) {
    error = "the DOS replay left no STDOUT.TXT";
    return false;
  }
  result.output.assign(output.begin(), output.end());
  return true;
}
