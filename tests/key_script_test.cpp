/*
 * Checks the key scripts' reader, their three writers and the replay tool's command line. Scripts
 * pass through parsed(), which gives plain frame and code pairs in the parser's order, so
 * comparing them checks the sorting as well as the values. The writers are tested twice: by
 * reading their output back, and against exact strings. The option tests go through parse(), which
 * builds an argument list as main would receive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/player/text/compact_keys.h"
#include "platform/player/text/key_script.h"
#include "tools/replay/replay_options.h"

namespace {

// A refusal is noted with EXPECT because ASSERT needs a function returning void; the caller then
// goes on to compare whatever keys came back.
std::vector<std::pair<int, int>> parsed(const std::string& script) {
  std::vector<ScriptedKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, keys, error)) << script << ": " << error;
  std::vector<std::pair<int, int>> items;
  for (const ScriptedKey& key : keys) items.emplace_back(key.frame, key.code);
  return items;
}

using Items = std::vector<std::pair<int, int>>;

TEST(KeyScript, ParsesItemsInFrameOrderKeepingTheOrderWrittenWithinAFrame) {
  EXPECT_EQ(parsed(""), Items{});
  EXPECT_EQ(parsed("0:56"), (Items{{0, 56}}));
  EXPECT_EQ(parsed("10:52,3:0,3:72,0:255"), (Items{{0, 255}, {3, 0}, {3, 72}, {10, 52}}));
  // The codes of frame 5 run downwards, so a sort that also looked at the code, or was not stable,
  // would fail here.
  EXPECT_EQ(parsed("5:2,5:1,5:0,1:9"), (Items{{1, 9}, {5, 2}, {5, 1}, {5, 0}}));
  // Leading zeros do not mean octal: 0027 is 27, not 23.
  EXPECT_EQ(parsed("007:0027"), (Items{{7, 27}}));
  EXPECT_EQ(parsed("2147483647:8"), (Items{{2147483647, 8}}));
  EXPECT_EQ(parsed("1:esc,2:enter,3:tab,4:backspace,5:space"),
            (Items{{1, 27}, {2, 13}, {3, 9}, {4, 8}, {5, 32}}));
}

TEST(KeyScript, RejectsMalformedScripts) {
  // The limits are tried one past the end: code 256 after 255, frame 2147483648 after 2147483647.
  // Key names are lower case only, and signs and blanks are refused. Compact items take neither
  // padding nor the + and / of ordinary base64, and a good item in front does not save a bad one.
  const char* bad[] = {
      ",",
      "0:56,",
      ",0:56",
      "0:56,,1:52",
      "0",
      ":5",
      "5:",
      "0:256",
      "0:1000",
      "-1:5",
      "+1:5",
      "1:-5",
      "1: 5",
      " 1:5",
      "1:5 ",
      "a:5",
      "1:x",
      "1:ESC",
      "1:5:6",
      "2147483648:5",
      "99999999999999999999:1",
      "1;5",
      "1:0x1b",
      "~A",
      "~ADQ=",
      "~ADQ~",
      "~+/AA",
      "~AA",
      "~gA",
      "~gICAgAgA",
      "~gICAgIABAA",
      "0:5,~A",
  };
  for (const char* script : bad) {
    std::vector<ScriptedKey> keys;
    std::string error;
    EXPECT_FALSE(parse_key_script(script, keys, error)) << "'" << script << "'";
    EXPECT_FALSE(error.empty()) << "'" << script << "'";
  }
}

// Frames since the key before, then the code: gaps of 0, 3, 0 and 127 and
// one that reaches the last frame.
TEST(KeyScript, CompactItemsAreRunsOfKeysAmongTheOthers) {
  EXPECT_EQ(parsed("~"), Items{});
  EXPECT_EQ(parsed("~ADQ"), (Items{{0, 52}}));
  // The gaps add up from frame 0: 3, then 3 + 0 = 3, then 3 + 127 = 130.
  EXPECT_EQ(parsed("~AzQAOH8b"), (Items{{3, 52}, {3, 56}, {130, 27}}));
  EXPECT_EQ(parsed("~_____wcI"), (Items{{2147483647, 8}}));
  // The run counts from frame 0, not from the 4:54 before it, so its first key is at 3 and not 7.
  // Within frame 3 its keys precede 3:0, which is written later.
  EXPECT_EQ(parsed("4:54,~AzQAOH8b,3:0"), (Items{{3, 52}, {3, 56}, {3, 0}, {4, 54}, {130, 27}}));
}

// Each form the scripts are written in: plain, compact, and the shorter.
TEST(KeyScript, TheWrittenScriptReadsBackAsTheSameKeys) {
  // Keys are listed in frame order already, so reading them back must not move them. The gap from
  // 1 to 128 is 127, the last that fits one byte.
  const std::vector<ScriptedKey> cases[] = {
      {},
      {{0, 0}},
      {{0, 52}, {0, 0}, {0, 72}, {1, 255}, {128, 56}, {16511, 27}, {16512, 50}, {2147483647, 13}},
  };
  for (const std::vector<ScriptedKey>& keys : cases) {
    Items expected;
    for (const ScriptedKey& key : keys) expected.emplace_back(key.frame, key.code);
    EXPECT_EQ(parsed(format_key_script(keys)), expected);
    EXPECT_EQ(parsed(format_compact_keys(keys)), expected);
    EXPECT_EQ(parsed(short_key_script(keys)), expected);
  }
  // Codes are written as numbers even where the reader knows a name: 27 and 13, not esc and enter.
  EXPECT_EQ(format_key_script(cases[2]),
            "0:52,0:0,0:72,1:255,128:56,16511:27,16512:50,2147483647:13");
}

// Gaps of one byte, of two (128 is the first), and the longest; one, two
// and three bytes left over for the last digits.
TEST(KeyScript, TheCompactWriterWritesTheFormTheReaderReads) {
  const std::pair<std::vector<ScriptedKey>, const char*> cases[] = {
      {{}, "~"},
      {{{0, 52}}, "~ADQ"},
      {{{0, 52}, {40, 56}}, "~ADQoOA"},
      {{{3, 52}, {3, 56}, {130, 27}}, "~AzQAOH8b"},
      {{{128, 56}}, "~gAE4"},
      {{{2147483647, 8}}, "~_____wcI"},
  };
  for (const auto& [keys, item] : cases) EXPECT_EQ(format_compact_keys(keys), item);
}

// The compact item unless the plain items are shorter: a tie is compact.
TEST(KeyScript, TheShortScriptIsCompactUnlessThePlainItemsAreShorter) {
  // Lengths decide: 0:0 has three characters against four and stays plain, 0:52 ties at four and
  // 1:5,2:6 at seven, so both turn compact. No keys give an empty script, shorter than a lone
  // tilde.
  const std::pair<std::vector<ScriptedKey>, const char*> cases[] = {
      {{}, ""},
      {{{0, 0}}, "0:0"},
      {{{0, 52}}, "~ADQ"},
      {{{0, 52}, {40, 56}}, "~ADQoOA"},
      {{{1, 5}, {2, 6}}, "~AQUBBg"},
  };
  for (const auto& [keys, script] : cases) EXPECT_EQ(short_key_script(keys), script);
}

// Takes the list by value to put the program's name in front, where argv[0] stands. No null
// follows the last pointer; the count alone marks the end.
ParseOutcome parse(std::vector<const char*> args, ReplayOptions& options, std::string& error) {
  args.insert(args.begin(), "plasmaworm-replay");
  return parse_replay_options(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(ReplayOptions, OptionsThenWords) {
  ReplayOptions options;
  std::string error;
  ASSERT_EQ(parse({"--keys", "1:52", "--max-frames=50", "--summary", "--trace", "t.jsonl",
                   "--keys=0:56", "nomonster", "--summary", "-x"},
                  options, error),
            ParseOutcome::Ok)
      << error;
  EXPECT_TRUE(options.summary);
  EXPECT_EQ(options.max_frames, 50u);
  EXPECT_EQ(options.trace_path, "t.jsonl");
  // Repeated --keys add up and are sorted together: 0:56 was given last but comes before 1:52.
  ASSERT_EQ(options.keys.size(), 2u);
  EXPECT_EQ(options.keys[0].code, 56);
  // The first plain word ends the options, so the second --summary is a word like any other.
  EXPECT_EQ(options.words, (std::vector<std::string>{"nomonster", "--summary", "-x"}));

  // A bare -- ends the options too and is not kept as a word; -debug, refused as an option below,
  // passes after it.
  ReplayOptions after_dashes;
  ASSERT_EQ(parse({"--", "--summary", "-debug"}, after_dashes, error), ParseOutcome::Ok);
  EXPECT_FALSE(after_dashes.summary);
  EXPECT_EQ(after_dashes.words, (std::vector<std::string>{"--summary", "-debug"}));
}

TEST(ReplayOptions, BadUsageIsRefusedWithAReason) {
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},
      {"-debug"},
      {"--keys"},
      {"--keys", "0:256"},
      {"--max-frames"},
      {"--max-frames", "-1"},
      {"--max-frames", "ten"},
      {"--trace"},
      {"--trace="},
      {"--summary=yes"},
      {"--keys", "1:5,"},
      {"--max-frames="},
  };
  for (const auto& args : bad) {
    ReplayOptions options;
    std::string error;
    EXPECT_EQ(parse(args, options, error), ParseOutcome::BadUsage) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
