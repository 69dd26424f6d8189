// plasmaworm-replay: plays one game on a headless display and reports it.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"

namespace {

constexpr int BadUsage = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "plasmaworm-replay: %s (see --help)\n", message.c_str());
  return BadUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  ReplayOptions options;
  std::string error;
  switch (parse_replay_options(argc, argv, options, error)) {
    case ParseOutcome::Help: std::fputs(ReplayUsage, stdout); return 0;
    case ParseOutcome::BadUsage: return fail(error);
    case ParseOutcome::Ok: break;
  }

  std::ofstream trace_file;
  if (options.trace_path) {
    trace_file.open(*options.trace_path, std::ios::binary | std::ios::trunc);
    if (!trace_file) return fail("cannot write the trace file '" + *options.trace_path + "'");
  }

  const ReplayResult result = play_replay(options, options.trace_path ? &trace_file : nullptr);
  if (options.summary && result.final_frame) {
    std::cout << replay_summary(result).dump() << '\n';
  } else if (!options.summary) {
    std::cout.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
  }
  std::cout.flush();
  if (options.trace_path && !trace_file.flush()) {
    std::fprintf(stderr, "plasmaworm-replay: writing the trace file '%s' failed\n",
                 options.trace_path->c_str());
    return 1;
  }
  return result.exit_status;
}
