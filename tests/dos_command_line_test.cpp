// The DOS command tail as the game's arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/hosts/dos/runtime/command_line.h"
#include "tools/dos_replay/dos_job.h"

namespace {

// Tests the DOS command line in both directions. Literal tails go through split_command_line and
// must come out as the expected arguments; lists of words go through dos_command_tail first, and
// the tail it builds must split back into the same words. Words it has to refuse must give an
// exact message instead. Each parameterised test takes its cases from the list instantiated below
// it, and each run fills its own CommandLine, so no state passes between cases.
struct Case {
  const char* tail;
  std::vector<std::string> arguments;  // after the program's path
};

// Shown by their words, not their bytes in memory, so that test lists read
// the same on every machine.
void PrintTo(const Case& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.tail));
}

class DosCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(DosCommandLine, SplitsTheTail) {
  const Case& c = GetParam();
  CommandLine line;
  split_command_line("C:\\GAMES\\PWORM.COM", c.tail, static_cast<int>(std::strlen(c.tail)), line);
  // This stops the test on a wrong count, since the loop below indexes argv by the number of
  // expected arguments.
  ASSERT_EQ(line.argc, static_cast<int>(c.arguments.size()) + 1);
  EXPECT_STREQ(line.argv[0], "C:\\GAMES\\PWORM.COM");
  for (std::size_t i = 0; i < c.arguments.size(); ++i)
    EXPECT_EQ(line.argv[i + 1], c.arguments[i]) << i;
  // A null pointer follows the last argument, as in a C program's argv; for an empty tail argc is
  // 1 and argv[1] is null.
  EXPECT_EQ(line.argv[line.argc], nullptr);
}

// Quotes group characters without ending a word, so a"b c"d is the one argument ab cd, and "" is
// an empty one. A backslash is special only before a quote: in c:\dir\\"x y" the first stays as it
// is, while the pair becomes one backslash and the quote still opens.
INSTANTIATE_TEST_SUITE_P(Rules, DosCommandLine,
                         ::testing::Values(Case{"", {}}, Case{"   \t ", {}},
                                           Case{" nomonster", {"nomonster"}},
                                           Case{" debug \t  nomonster ", {"debug", "nomonster"}},
                                           Case{" \"no monster\" x", {"no monster", "x"}},
                                           Case{" a\"b c\"d", {"ab cd"}}, Case{" \"\"", {""}},
                                           Case{" say\\\"hi\\\"", {"say\"hi\""}},
                                           Case{" \"a \\\" b\"", {"a \" b"}},
                                           Case{" c:\\dir\\\\\"x y\"", {"c:\\dir\\x y"}},
                                           Case{" back\\slash", {"back\\slash"}},
                                           Case{" \"open to the end", {"open to the end"}}));

TEST(DosCommandLineLimits, TheLongestTailFits) {
  const std::string tail(127, 'x');
  CommandLine line;
  split_command_line(std::string(128, 'p').c_str(), tail.c_str(), static_cast<int>(tail.size()),
                     line);
  ASSERT_EQ(line.argc, 2);
  EXPECT_EQ(std::string(line.argv[1]), tail);
}

// The words the host's DOS replay writes on the command line come back whole.
class DosCommandTail : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(DosCommandTail, GivesEachWordBackByteForByte) {
  const std::vector<std::string>& words = GetParam();
  std::string tail, error;
  ASSERT_TRUE(dos_command_tail(words, tail, error)) << error;
  CommandLine line;
  split_command_line("PWREPLAY.COM", tail.c_str(), static_cast<int>(tail.size()), line);
  // The count is checked before the words, so that a dropped empty word shows: two empty words and
  // x must give an argc of 4.
  ASSERT_EQ(line.argc, static_cast<int>(words.size()) + 1) << tail;
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(line.argv[i + 1], words[i]) << tail;
}

// A backslash at the end of a quoted word is the delicate case: left single in "a b\" debug, it
// would escape the closing quote and draw debug into the same word. The word of 123 characters,
// with a blank and two quotes, makes exactly 126.
INSTANTIATE_TEST_SUITE_P(
    RoundTrips, DosCommandTail,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"debug", "nomonster"},
                      std::vector<std::string>{""}, std::vector<std::string>{"", "", "x"},
                      std::vector<std::string>{"no monster", " lead", "trail ", "\ttab"},
                      std::vector<std::string>{"\"", "\"\"", "say \"hi\"", "a\"b"},
                      std::vector<std::string>{"back\\slash", "c:\\dir\\", "\\", "\\\\"},
                      std::vector<std::string>{"a b\\", "debug"},
                      std::vector<std::string>{"\\\"", "\\\\\"\\", "x\\\"\\\"y", "\"\\"},
                      std::vector<std::string>{"=;,'&^!~`$#@()[]{}", "\x7f\x80\xff"},
                      std::vector<std::string>{std::string(123, 'x')}));

struct RefusedWords {
  std::vector<std::string> words;
  // The whole message, compared exactly; a control byte in the word appears in it as \x and two
  // hex digits.
  const char* error;
};

void PrintTo(const RefusedWords& c, std::ostream* os) { *os << testing::PrintToString(c.words); }

class DosCommandTailRefusal : public ::testing::TestWithParam<RefusedWords> {};

TEST_P(DosCommandTailRefusal, SaysWhy) {
  std::string tail, error;
  EXPECT_FALSE(dos_command_tail(GetParam().words, tail, error));
  EXPECT_EQ(error, GetParam().error);
}

// The last case holds only 120 characters, but each of its 60 quotes needs a backslash, so the
// second word alone grows to 120 and the pair passes 126.
INSTANTIATE_TEST_SUITE_P(
    WordsDosCannotCarry, DosCommandTailRefusal,
    ::testing::Values(
        RefusedWords{{"line\nend"},
                     "the word 'line\\x0aend' cannot be passed on a DOS command line"},
        RefusedWords{{"ok", "cr\r"}, "the word 'cr\\x0d' cannot be passed on a DOS command line"},
        RefusedWords{{"bell\a"}, "the word 'bell\\x07' cannot be passed on a DOS command line"},
        RefusedWords{{"100%"}, "the word '100%' cannot be passed on a DOS command line"},
        RefusedWords{{"a>b"}, "the word 'a>b' cannot be passed on a DOS command line"},
        RefusedWords{{"a<b"}, "the word 'a<b' cannot be passed on a DOS command line"},
        RefusedWords{{"a|b"}, "the word 'a|b' cannot be passed on a DOS command line"},
        RefusedWords{{std::string(124, 'x')},
                     "the words do not fit on a DOS command line (126 characters, quoted)"},
        RefusedWords{{std::string(60, 'x'), std::string(60, '"')},
                     "the words do not fit on a DOS command line (126 characters, quoted)"}));

}  // namespace
