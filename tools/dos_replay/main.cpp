// plasmaworm-dos-job: prepares a DOS replay and reads it back, for
// scripts/dos-replay, which runs DOSBox in between.
//   plasmaworm-dos-job write DIR [OPTION...] [--] [WORD...]
//   plasmaworm-dos-job read DIR
// The options are plasmaworm-replay's --keys, --game, --max-frames and
// --summary, read once, by write, so that a script or game on standard input
// streams through the limit on its length and is kept nowhere; read prints
// what plasmaworm-replay would and exits with the game's status.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/dos_replay/dos_job.h"
#include "tools/replay/standard_output.h"

namespace {

constexpr int BadUsage = 2;
constexpr int NoResult = 3;

constexpr const char* Usage =
    "usage: dos-replay [--keys SCRIPT|@FILE] [--game FILE] [--max-frames N] [--summary]\n"
    "                  [--] [WORD...]\n"
    "Plays one game in DOSBox, on the DOS build, and reports it as plasmaworm-replay does.\n"
    "  --keys SCRIPT    keys to type: FRAME:CODE,... (CODE 0-255, or esc, enter, tab,\n"
    "                   backspace, space), queued as the iteration FRAME starts\n"
    "  --keys @FILE     the script in FILE (@- for standard input)\n"
    "  --game FILE      play the game kept in FILE (- for standard input) by\n"
    "                   plasmaworm --record: its own words and keys, and no --keys\n"
    "                   or WORD beside it\n"
    "  --max-frames N   end the game once N iterations have completed\n"
    "  --summary        print one JSON object instead of the game's output\n"
    "  WORD...          the game's own arguments, such as debug or nomonster\n"
    "At most 8192 keys, files of up to 256 MiB, and words that fit on a DOS command\n"
    "line (126 characters, quoted) with no control byte but a tab, and no %, <, > or |.\n";

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "dos-replay: %s\n", message.c_str());
  return status;
}

int read_job(const std::string& directory) {
  ReplayResult result;
  bool summary = false;
  std::string error;
  if (!read_dos_result(directory, result, summary, error)) return fail(error, NoResult);
  if (summary && result.final_state) {
    std::cout << replay_summary(result).dump() << '\n';
  } else if (!summary) {
    std::cout.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
  }
  if (!close_standard_output(error)) return fail(error, NoResult);
  return result.exit_status;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return read_job(argv[2]);
  if (argc < 3 || std::strcmp(argv[1], "write") != 0) {
    return fail("usage: plasmaworm-dos-job write DIR [OPTION...] [--] [WORD...] | read DIR",
                BadUsage);
  }
  const std::string directory = argv[2];
  // The options as plasmaworm-replay parses them, program name first.
  argv[2] = argv[0];
  ReplayOptions options;
  std::string error;
  switch (parse_replay_options(argc - 2, argv + 2, options, error)) {
    case ParseOutcome::Help: std::fputs(Usage, stdout); return 0;
    case ParseOutcome::BadUsage: return fail(error + " (see --help)", BadUsage);
    case ParseOutcome::Ok: break;
  }
  if (!check_dos_replay_options(options, error)) return fail(error + " (see --help)", BadUsage);

  return write_dos_job(options, directory, error) ? 0 : fail(error, BadUsage);
}
