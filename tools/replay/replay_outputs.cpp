/*
 * Takes all the outputs of a replay through the same stages: open, finish, commit. Each stage
 * stops at the first failure and leaves the reason in error, and the caller commits only after
 * finish has succeeded. The destructor discards whatever was opened, so an early return needs no
 * cleanup of its own.
 */
#include "tools/replay/replay_outputs.h"

#include <tuple>

#include "platform/output/quoted_name.h"

ReplayOutputs::~ReplayOutputs() {
  // Runs after a successful commit too, so discard_output is also handed outputs already in place.
  for (auto* output : all()) {
    if (*output) discard_output(**output);
  }
}

bool ReplayOutputs::open(const ReplayOptions& options, std::string& error) {
  const std::tuple<const char*, const std::optional<std::string>&, std::optional<OutputFile>&>
      wanted[] = {{"--trace", options.trace_path, trace},
                  {"--png", options.png_path, png},
                  {"--gif", options.gif_path, gif},
                  {"--webp", options.webp_path, webp}};
  for (const auto& [option, path, output] : wanted) {
    if (!path) continue;
    // The output is emplaced before it is opened, so the destructor also sees one whose opening
    // failed.
    if (!open_output(*path, output.emplace(), error)) return false;
    for (const auto& [other_option, other_path, other] : wanted) {
      // Stops at the output itself, so each is compared only with those before it: --gif with
      // --trace and --png.
      if (&other == &output) break;
      if (other && same_output(*other, *output)) {
        error = "cannot write " + quoted_name(*path) + ": " + other_option +
                " writes there already (" + option + ")";
        return false;
      }
    }
    for (const auto& [input_option, input] : options.inputs) {
      if (output_reads_as(*output, input)) {
        error = "cannot write " + quoted_name(*path) + ": " + input_option + " reads it (" +
                option + ")";
        return false;
      }
    }
    if (output->standard_output && options.summary) {
      error = "cannot write " + quoted_name(*path) +
              ": --summary writes to standard output already (" + option + ")";
      return false;
    }
  }
  return true;
}

bool ReplayOutputs::on_standard_output() {
  for (auto* output : all()) {
    if (*output && (*output)->standard_output) return true;
  }
  return false;
}

bool ReplayOutputs::finish(std::string& error) {
  for (auto* output : all()) {
    if (*output && !finish_output(**output, error)) return false;
  }
  return true;
}

bool ReplayOutputs::commit(std::string& error) {
  for (auto* output : all()) {
    if (*output && !commit_output(**output, error)) return false;
  }
  return true;
}
