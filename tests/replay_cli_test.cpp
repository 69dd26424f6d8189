// plasmaworm-replay as other tools use it: its exit status, stdout and stderr.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/credit_line.h"
#include "tests/replay_tool.h"

namespace {

using ReplayCli = ReplayTool;

TEST_F(ReplayCli, SummaryOfTheNoKeyGameHasExactlyTheDocumentedFields) {
  for (const char* mode : {"", "nomonster"}) {
    std::vector<std::string> args{"--summary"};
    if (*mode) args.emplace_back(mode);
    const ProcessResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
    const nlohmann::json summary = nlohmann::json::parse(r.out);
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> fields;
    for (const auto& item : ordered.items()) fields.push_back(item.key());
    EXPECT_EQ(fields, (std::vector<std::string>{"frames", "end", "x", "y", "heading", "band",
                                                "screen_sha256", "shadow_sha256", "palette_sha256",
                                                "palette_writes", "stdout", "exit_status"}));
    EXPECT_EQ(summary["frames"], 100);
    EXPECT_EQ(summary["end"], "collision");
    EXPECT_EQ(summary["x"], 160);
    EXPECT_EQ(summary["y"], 0);
    EXPECT_EQ(summary["heading"], 0);
    EXPECT_EQ(summary["stdout"], Credit);
    EXPECT_EQ(summary["exit_status"], 0);
    EXPECT_EQ(summary["screen_sha256"].get<std::string>().size(), 64u);
  }
}

TEST_F(ReplayCli, WithoutSummaryWritesTheGamesOwnOutputByteForByte) {
  const ProcessResult r = run({"--keys", "3:esc", "debug"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Credit);
  EXPECT_EQ(r.err, "");
}

TEST_F(ReplayCli, TraceHasOneLinePerCompletedIteration) {
  const std::string trace = dir_ + "/trace.jsonl";
  const ProcessResult r = run({"--keys", "2:52,2:0,5:27", "--trace", trace});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(read_file(trace));
  std::vector<nlohmann::json> iterations;
  for (std::string line; std::getline(lines, line);) iterations.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(iterations.size(), 6u);
  const int keys[] = {0, 0, 52, 0, 0, 27};
  const int xs[] = {160, 160, 159, 158, 157, 156};
  const int ys[] = {99, 98, 98, 98, 98, 98};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(iterations[i]["frame"], i);
    EXPECT_EQ(iterations[i]["key"], keys[i]) << i;
    EXPECT_EQ(iterations[i]["x"], xs[i]) << i;
    EXPECT_EQ(iterations[i]["y"], ys[i]) << i;
    EXPECT_EQ(iterations[i]["heading"], i < 2 ? 0 : 1) << i;
    EXPECT_EQ(iterations[i]["band"].size(), 4u);
    EXPECT_EQ(iterations[i]["screen_sha256"].get<std::string>().size(), 64u);
  }
  EXPECT_EQ(iterations[0]["band"], nlohmann::json::parse("[100,101,102,103]"));
}

TEST_F(ReplayCli, FrameLimitEndsTheGameAsLimit) {
  const ProcessResult r = run({"--max-frames", "7", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json summary = nlohmann::json::parse(r.out);
  EXPECT_EQ(summary["frames"], 7);
  EXPECT_EQ(summary["end"], "limit");
  EXPECT_EQ(summary["y"], 93);
  EXPECT_EQ(summary["stdout"], Credit);
}

TEST_F(ReplayCli, HelpsUsageLinesNameEveryOption) {
  const ProcessResult r = run({"--help"});
  ASSERT_EQ(r.status, 0);
  const std::string usage = r.out.substr(0, r.out.find("\nPlays one game"));
  for (const char* option : {"--keys SCRIPT", "--max-frames N", "--summary", "--trace FILE", "--png FILE", "--at N",
                             "--gif FILE", "--every K", "--webp FILE", "--from N", "--scale K", "--aspect",
                             "--autopilot", "WORD..."}) {
    EXPECT_NE(usage.find(std::string("[") + option), std::string::npos) << option << " missing from\n" << usage;
  }
}

TEST_F(ReplayCli, BadUsageGetsOneLineOnStderrStatusTwoAndNoGame) {
  const std::string trace = dir_ + "/never";
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--keys", "1:256"},
      {"--keys", "one:two", "--trace", trace},
      {"--trace"},
      {"--max-frames", "x"},
      {"--trace", dir_ + "/no/such/dir/trace"},
  };
  for (const auto& args : bad) {
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    ASSERT_FALSE(r.err.empty()) << args[0];
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_NE(access(trace.c_str(), F_OK), 0) << "no game, no trace";
}

}  // namespace

namespace {

// As many words as a shell will pass, and one as long as Linux passes: the
// keyword passes read them all, and a keyword among them still counts.
TEST_F(ReplayCli, HugeCommandLinesAreReadWhole) {
  std::vector<std::string> many{"--summary", "--"};
  for (int i = 0; i < 100'000; ++i) many.push_back(i % 2 ? "x" : "");
  many.push_back("DEBUG");
  const ProcessResult r = run(many);
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 200);
  const nlohmann::json summary = nlohmann::json::parse(r.out);
  EXPECT_EQ(summary["palette_writes"], 260 + 100 * (261 + 2)) << "debug was taken";
  EXPECT_EQ(summary["stdout"], Credit);

  const ProcessResult longest = run({"--summary", std::string(131'000, 'n'), "nomonster"});
  ASSERT_EQ(longest.status, 0) << longest.err.substr(0, 200);
  EXPECT_EQ(nlohmann::json::parse(longest.out)["band"], nlohmann::json::parse("[255,255,255,255]"));
}

}  // namespace
