// The host's half of a DOS replay: the files handed to the DOS program and the
// summary read back from what it leaves.
#pragma once

#include <string>
#include <vector>

#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"

// Only the options a scripted DOS run can honour: keys, a frame limit,
// --summary and the words. On anything else says why in error.
bool check_dos_replay_options(const ReplayOptions& options, std::string& error);

// The words as a DOS command tail, each in quotes that the DOS program's
// command-line splitting reads back byte for byte. A word with a byte a batch
// line does not carry, or a tail longer than DOS passes, is refused with the
// reason in error.
bool dos_command_tail(const std::vector<std::string>& words, std::string& tail, std::string& error);

// Writes REPLAY.JOB and RUN.BAT into directory; RUN.BAT starts the replay with
// the words on its DOS command line and its standard output in STDOUT.TXT.
// REPORT.TXT keeps what the result is reported as, so that reading it back
// needs the options, and a script or game read from standard input, no more.
bool write_dos_job(const ReplayOptions& options, const std::string& directory, std::string& error);

// The game as the DOS replay left it in directory, in the native replay's
// terms, and whether it is reported as a summary.
bool read_dos_result(const std::string& directory, ReplayResult& result, bool& summary,
                     std::string& error);
