// plasmaworm-replay as other tools use it: its exit status, stdout and stderr.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tests/credit_line.h"
#include "tests/replay_tool.h"
#include "tools/replay/script_file.h"

namespace {

using ReplayCli = ReplayTool;

// The two modes differ only in one argument: for "" no word is added at all, so the tool never
// sees an empty argument here. Both games must end alike, and the loop holds them to the same
// fields and values.
TEST_F(ReplayCli, SummaryOfTheNoKeyGameHasExactlyTheDocumentedFields) {
  for (const char* mode : {"", "nomonster"}) {
    std::vector<std::string> args{"--summary"};
    if (*mode) args.emplace_back(mode);
    const ProcessResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.back(), '\n');
    // The first newline being the last character means there is exactly one, so a caller may read
    // the summary as a single line.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
    const nlohmann::json summary = nlohmann::json::parse(r.out);
    // nlohmann::json sorts its keys, so the order the tool printed them in shows only through
    // ordered_json. The list below therefore pins the order of the fields as well as their names.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> fields;
    for (const auto& item : ordered.items()) fields.push_back(item.key());
    EXPECT_EQ(fields, (std::vector<std::string>{"frames", "end", "x", "y", "heading", "band",
                                                "screen_sha256", "shadow_sha256", "palette_sha256",
                                                "palette_writes", "stdout", "exit_status"}));
    // The numbers agree with each other: y is 99 after the first frame of a game without keys and
    // drops by one each frame, so after 100 frames it is 0.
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

// The escape at frame 3 ends the game early. Comparing the whole of stdout with Credit means that
// neither the debug word nor the tool itself may add a byte to it.
TEST_F(ReplayCli, WithoutSummaryWritesTheGamesOwnOutputByteForByte) {
  const ProcessResult r = run({"--keys", "3:esc", "debug"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Credit);
  EXPECT_EQ(r.err, "");
}

// Each iteration takes at most one key. Both 2:52 and 2:0 are due at frame 2, so the 52 is read
// there and the 0 waits for frame 3. The 27 at frame 5 ends the game, yet its iteration is still
// traced, which makes six lines for frames 0 to 5.
TEST_F(ReplayCli, TraceHasOneLinePerCompletedIteration) {
  const std::string trace = dir_ + "/trace.jsonl";
  const ProcessResult r = run({"--keys", "2:52,2:0,5:27", "--trace", trace});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(read_file(trace));
  std::vector<nlohmann::json> iterations;
  for (std::string line; std::getline(lines, line);)
    iterations.push_back(nlohmann::json::parse(line));
  // Fatal on purpose: the loop below indexes six entries and must not run on a shorter trace.
  ASSERT_EQ(iterations.size(), 6u);
  const int keys[] = {0, 0, 52, 0, 0, 27};
  // The 52 read at frame 2 acts within that same iteration: the heading becomes 1, x goes from 160
  // to 159 and y stays at 98. The 0 read at frame 3 changes nothing, so x goes on falling by one a
  // frame.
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

// Reaching the limit is a normal end with status 0, told from a collision only by "end". Seven
// frames without a key take y from 99 after the first to 93 after the seventh.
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
  // Only the text ahead of the description is searched, so an option explained further down but
  // left out of the usage lines still fails. If the marker is missing, find gives npos and the
  // whole help text is searched.
  const std::string usage = r.out.substr(0, r.out.find("\nPlays one game"));
  for (const char* option :
       {"--keys SCRIPT", "--game FILE", "--max-frames N", "--summary", "--trace FILE", "--png FILE",
        "--at N", "--gif FILE", "--every K", "--webp FILE", "--from N", "--scale K", "--aspect",
        "--autopilot", "WORD..."}) {
    // The opening bracket is part of the search, so the option must be shown as optional. The
    // closing one is not, which leaves room for more inside the brackets.
    EXPECT_NE(usage.find(std::string("[") + option), std::string::npos)
        << option << " missing from\n"
        << usage;
  }
}

TEST_F(ReplayCli, BadUsageGetsOneLineOnStderrStatusTwoAndNoGame) {
  const std::string trace = dir_ + "/never";
  // The third entry pairs a malformed script with a trace path that could be written. That makes
  // the check after the loop meaningful: the script has to be refused before the trace file
  // appears.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--keys", "1:256"},   {"--keys", "one:two", "--trace", trace},
      {"--trace"}, {"--max-frames", "x"}, {"--trace", dir_ + "/no/such/dir/trace"},
  };
  for (const auto& args : bad) {
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    // This has to be fatal and come before the newline check. On an empty string size() - 1 wraps
    // around to the value of npos, so the next comparison would pass with no message at all.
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
  // The "--" ends the options, so everything after it is taken as a word. --summary has to stand
  // before it.
  std::vector<std::string> many{"--summary", "--"};
  // Even positions hold an empty word and odd ones an "x", so the reading must not stop at an
  // empty argument. The keyword comes last, in capitals, and is found only if all 100,000 words
  // before it are passed over.
  for (int i = 0; i < 100'000; ++i) many.push_back(i % 2 ? "x" : "");
  many.push_back("DEBUG");
  const ProcessResult r = run(many);
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 200);
  const nlohmann::json summary = nlohmann::json::parse(r.out);
  // This works out as 260 + 100 * 263 = 26,560. The factor 100 agrees with the 100 frames of a
  // game without keys.
  EXPECT_EQ(summary["palette_writes"], 260 + 100 * (261 + 2)) << "debug was taken";
  EXPECT_EQ(summary["stdout"], Credit);

  // Linux limits a single argument to 131,072 bytes with 4 KiB pages, its ending null included, so
  // 131,000 characters come close to the longest that can be passed. The band of 255s shows that
  // the keyword behind it was still read.
  const ProcessResult longest = run({"--summary", std::string(131'000, 'n'), "nomonster"});
  ASSERT_EQ(longest.status, 0) << longest.err.substr(0, 200);
  EXPECT_EQ(nlohmann::json::parse(longest.out)["band"], nlohmann::json::parse("[255,255,255,255]"));
}

}  // namespace

namespace {

// The check is an EXPECT because gtest's fatal assertions return without a value and do not
// compile in a function that returns one. After a failed run the output is still returned, and the
// caller's comparison goes on.
std::string summary_of(const ProcessResult& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// A script kept in a file plays as the same script given as an argument, of
// any length; a file that cannot be played is refused as a bad argument is,
// naming the file.
TEST_F(ReplayCli, KeyScriptsFromFilesPlayAsTheSameScriptsGivenAsArguments) {
  // A million keys, every one read: codes 0 at frames 0 to 999,998, which
  // steer nowhere, and after them a 4 for frame 2, read at frame 3.
  std::string million;
  // Enough to avoid any reallocation: the 999,999 items take 8,888,881 bytes and the last one 4
  // more.
  million.reserve(13'000'000);
  for (int frame = 0; frame < 999'999; ++frame) million += std::to_string(frame) + ":0,";
  // Frame 2 already has its own "2:0" item, which comes earlier in the script and is read first.
  // This key is therefore read one frame later, and the game equals the one for "3:52".
  million += "2:52";

  struct Case {
    const char* name;
    std::string text;        // the file's contents
    const char* same_as;     // the argument that plays the same game, or null when refused
    const char* error = "";  // what the refusal says besides the file's name
  };
  // Exactly one line end, LF or CR LF, is dropped from the end of a file. A second one, or one in
  // the middle, stays part of the item's CODE and is refused, shown as \x0a. An empty file is a
  // valid script with no keys, not an error.
  const Case cases[] = {
      {"plain", "0:52,40:56,90:esc", "0:52,40:56,90:esc"},
      {"with a line end", "0:52,40:56\n", "0:52,40:56"},
      {"with a CR LF", "0:52,40:56\r\n", "0:52,40:56"},
      {"compact", "~ADQoOA", "0:52,40:56"},
      {"empty", "", ""},
      {"only a line end", "\n", ""},
      {"a million items", million, "3:52"},
      {"malformed", "0:52,4x0:56", nullptr, "key script item '4x0:56': FRAME must be a number"},
      {"two line ends", "0:52\n\n", nullptr, "key script item '0:52\\x0a': CODE"},
      {"lines", "0:52\n40:56\n", nullptr, "key script item '0:52\\x0a40:56': CODE"},
      {"bytes that are no text", "0:5\x1b[2J", nullptr, "key script item '0:5\\x1b[2J': CODE"},
      {"malformed compact", "~AzQ+", nullptr, "key script item '~AzQ+' is not base64url"},
  };
  for (const Case& c : cases) {
    const std::string path = dir_ + "/game.keys";
    write_file(path, c.text);
    // Each text is played twice, once from a named file and once through standard input, which run
    // takes from the path in its second argument. The two runs also cover both spellings, "--keys
    // VALUE" and "--keys=VALUE".
    const ProcessResult from_file = run({"--keys", "@" + path, "--summary"});
    const ProcessResult from_input = run({"--keys=@-", "--summary"}, path);
    if (c.same_as) {
      const std::string expected = summary_of(run({"--keys", c.same_as, "--summary"}));
      EXPECT_EQ(summary_of(from_file), expected) << c.name;
      EXPECT_EQ(summary_of(from_input), expected) << c.name;
      continue;
    }
    // Both refusals must carry the same reason. They differ in the source they name, which is
    // checked after this loop.
    for (const ProcessResult& r : {from_file, from_input}) {
      EXPECT_EQ(r.status, 2) << c.name;
      EXPECT_EQ(r.out, "") << c.name;
      EXPECT_NE(r.err.find(c.error), std::string::npos) << c.name << ": " << r.err;
    }
    EXPECT_NE(from_file.err.find("file '" + path + "'"), std::string::npos) << from_file.err;
    EXPECT_NE(from_input.err.find("standard input"), std::string::npos) << from_input.err;
  }

  const ProcessResult missing = run({"--keys", "@" + dir_ + "/no.keys", "--summary"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("no.keys': No such file or directory"), std::string::npos)
      << missing.err;
  // On Linux a folder can be opened for reading and only the read fails, with EISDIR. The message
  // must therefore come from a failed read too, not just from a failed open.
  const ProcessResult folder = run({"--keys", "@" + dir_, "--summary"});
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("Is a directory"), std::string::npos) << folder.err;
}

// A key script or kept game is read up to 256 MiB and refused, with one line,
// as soon as it is read past that: a device, an endless pipe or a bigger file.
TEST_F(ReplayCli, FilesAreRefusedAsSoonAsTheyAreReadPastTheirLimit) {
  const std::string at_the_limit = dir_ + "/limit.keys", past_it = dir_ + "/past.keys";
  const std::string pipe = dir_ + "/endless";
  // The two files stand on either side of the limit, one byte apart. The first is read whole and
  // refused only for its content, a null byte; the second is refused for its length. The limit
  // itself is thus still allowed.
  for (const auto& [path, size] :
       {std::pair{at_the_limit, LongestScriptFile}, std::pair{past_it, LongestScriptFile + 1}}) {
    // resize_file needs a file that exists, so an empty one is written first.
    write_file(path, "");
    std::filesystem::resize_file(path, size);  // sparse: no disk taken
  }
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {{"--keys", "@/dev/zero"},
       "/dev/null",
       "the key script in file '/dev/zero' is longer than 256 MiB"},
      {{"--game", "/dev/zero"},
       "/dev/null",
       "the kept game in file '/dev/zero' is longer than 256 MiB"},
      {{"--keys", "@-"}, "/dev/zero", "the key script in standard input is longer than 256 MiB"},
      {{"--keys", "@-"}, pipe, "the key script in standard input is longer than 256 MiB"},
      {{"--game", "-"}, pipe, "the kept game in standard input is longer than 256 MiB"},
      {{"--keys", "@" + past_it},
       "/dev/null",
       "the key script in file '" + past_it + "' is longer than 256 MiB"},
      {{"--keys", "@" + at_the_limit},
       "/dev/null",
       "the key script in file '" + at_the_limit + "': key script item '\\x00"},
  };
  for (const Case& c : cases) {
    // Writes to the pipe until its reader is gone.
    const pid_t writer = c.input == pipe ? fork() : 0;
    // A writer of 0 means either the child or a case that has no pipe and did not fork. The test
    // of the input tells them apart; without it the parent would enter this block and exit.
    if (c.input == pipe && writer == 0) {
      const std::string block(1 << 16, '0');
      // Opening a FIFO for writing waits until a reader opens it, so the child may start before
      // the tool does.
      std::FILE* end = std::fopen(pipe.c_str(), "wb");
      // The loop has no end of its own. Once the tool has closed the pipe, the next write either
      // kills the child by SIGPIPE or, where that signal is ignored, comes back short and stops
      // the loop.
      while (end && std::fwrite(block.data(), 1, block.size(), end) == block.size()) {
      }
      // _exit skips the exit handlers and the buffered stdio output copied from the parent by
      // fork, which would otherwise be printed twice.
      _exit(0);
    }
    const ProcessResult r = run(c.args, c.input);
    // The writer ends only when its reader is gone, so this wait also shows that the tool let go
    // of the pipe. It reaps the child as well.
    if (writer > 0) waitpid(writer, nullptr, 0);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.out, "") << c.error;
    // The error is matched as a prefix: for the file at the limit the message goes on after the
    // first \x00, and only its start is fixed here.
    EXPECT_TRUE(r.err.starts_with("plasmaworm-replay: " + c.error)) << r.err.substr(0, 200);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.error;
  }
}

// The refusal of a malformed file says what the refusal of the same script
// as an argument says.
TEST_F(ReplayCli, AMalformedFileIsRefusedInTheArgumentsWords) {
  write_file(dir_ + "/bad.keys", "1:5,x:3");
  const ProcessResult argument = run({"--keys", "1:5,x:3"});
  const ProcessResult file = run({"--keys", "@" + dir_ + "/bad.keys"});
  ASSERT_EQ(argument.status, 2);
  ASSERT_EQ(file.status, 2);
  // What stands before "key script item" may differ, since the file's refusal also names the file.
  // Only the reason from there on is compared, as the ending of the other message.
  const std::string reason = argument.err.substr(argument.err.find("key script item"));
  EXPECT_TRUE(file.err.ends_with(reason)) << file.err << " against " << argument.err;
}

}  // namespace

namespace {

// A kept game plays as its keys and words given on the command line, from a
// file or from standard input, with the frame limit and the outputs as usual.
TEST_F(ReplayCli, AKeptGamePlaysAsItsKeysAndWordsGivenAsArguments) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> same_as;
  };
  // In the first case the plain list and its compact form stand on one keys line, and the expected
  // game has each key twice, in frame order: the items are merged by frame, not played list after
  // list. The second case shows that several keys lines add up and that a # line is skipped.
  const Case cases[] = {
      {"nomonster, plain and compact keys",
       "plasmaworm game\nwords: nomonster\nkeys: 0:52,40:56,~ADQoOA\n",
       {"--keys", "0:52,0:52,40:56,40:56", "nomonster"}},
      {"debug, CR LF, a comment, two keys lines",
       "plasmaworm game\r\n# kept\r\nwords: debug\r\nkeys: 5:52\r\nkeys: 30:esc\r\n",
       {"--keys", "5:52,30:esc", "debug"}},
      {"both words",
       "plasmaworm game\nwords: debug nomonster\nkeys: 10:54\n",
       {"--keys", "10:54", "debug", "nomonster"}},
      {"no words, no keys", "plasmaworm game\nwords:\nkeys:\n", {}},
  };
  const std::string path = dir_ + "/best.pwgame";
  for (const Case& c : cases) {
    write_file(path, c.text);
    std::vector<std::string> expected_args{"--summary"};
    expected_args.insert(expected_args.end(), c.same_as.begin(), c.same_as.end());
    const std::string expected = summary_of(run(expected_args));
    EXPECT_EQ(summary_of(run({"--game", path, "--summary"})), expected) << c.name;
    EXPECT_EQ(summary_of(run({"--summary", "--game=-"}, path)), expected) << c.name;
  }

  // The limit of 20 frames lies between the two keys of this game: the one at frame 5 is played,
  // the escape at frame 30 is never reached.
  write_file(path, cases[1].text);
  const std::string trace = dir_ + "/trace.jsonl", kept_trace = dir_ + "/kept.jsonl";
  const ProcessResult plain =
      run({"--keys", "5:52,30:esc", "--max-frames", "20", "--trace", trace, "--", "debug"});
  const ProcessResult kept = run({"--max-frames", "20", "--game", path, "--trace", kept_trace});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, plain.out);
  const std::string lines = read_file(trace);
  // Counting the lines keeps the comparison below from passing on two empty or broken traces.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 20);
  EXPECT_EQ(read_file(kept_trace), lines);
}

// A kept game that cannot be read, or other keys or words beside it: one
// line, status 2, and no game.
TEST_F(ReplayCli, AKeptGameIsRefusedWhenMalformedOrWithKeysOrWordsBesideIt) {
  const std::string path = dir_ + "/best.pwgame", bad = dir_ + "/bad.pwgame";
  write_file(path, "plasmaworm game\nwords: nomonster\nkeys: 5:52\n");
  write_file(bad, "plasmaworm game\nwords: nomonster\nkeys: 5:52,\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;  // part of what the refusal says
    std::string input = "/dev/null";
  };
  const std::string beside = "no --keys, --autopilot or WORD beside it";
  // The bad file has a comma at the end of its third line, which leaves an empty item after it;
  // hence ":3:" and the empty quotes. Options beside a kept game are refused for being there,
  // whatever their value, as "--keys=" shows, and in either order.
  const Case cases[] = {
      {{"--game", bad}, bad + ":3: key script item '' is not FRAME:CODE"},
      {{"--game", "-"}, "standard input:3: key script item ''", bad},
      {{"--game", "-"}, "standard input:1: empty, not a kept game"},
      {{"--game", dir_ + "/none.pwgame"},
       "cannot read the kept game in file '" + dir_ + "/none.pwgame': No such file or directory"},
      {{"--game", path, "nomonster"}, beside},
      {{"--game", path, "--", "debug"}, beside},
      {{"--keys", "9:27", "--game", path}, beside},
      {{"--game", path, "--keys="}, beside},
      {{"--autopilot", "--game", path}, beside},
      {{"--game", path, "--game", path}, "--game plays one kept game, not two"},
      {{"--game"}, "--game needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // --summary goes in front because at the end it would change the cases: a lone "--game" would
    // take it as its value, and after "--" it would be read as a word.
    args.insert(args.begin(), "--summary");
    const ProcessResult r = run(args, c.input);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.out, "") << c.error;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

// Names and values from the command line reach the terminal as the files'
// contents do, every control byte as \xHH: none can set its title.
TEST_F(ReplayCli, NamesAndValuesInMessagesAreEscaped) {
  // ESC ] 0 ; text BEL is the terminal sequence that sets the window title. Each case below brings
  // it in by another way: an option's name, a number, a file to read, a folder to write in and a
  // key's code.
  const std::string title = "\x1b]0;owned\x07";
  const std::vector<std::vector<std::string>> cases = {
      {"--" + title},    {"--scale", title},        {"--keys", "@" + title},
      {"--game", title}, {"--trace", title + "/x"}, {"--keys", "1:" + title},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[0]);
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_FALSE(r.err.empty());
    // The length is given with the three bytes looked for: ESC, BEL and CR. None may come through
    // raw, and the last check wants the first two spelled out as visible text instead.
    EXPECT_EQ(r.err.find_first_of(std::string("\x1b\x07\r", 3)), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("\\x1b]0;owned\\x07"), std::string::npos) << r.err;
  }
}

}  // namespace
