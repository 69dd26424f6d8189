// The DOS command tail as the game's arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/hosts/dos/runtime/command_line.h"

namespace {

struct Case {
  const char* tail;
  std::vector<std::string> arguments;  // after the program's path
};

class DosCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(DosCommandLine, SplitsTheTail) {
  const Case& c = GetParam();
  CommandLine line;
  split_command_line("C:\\GAMES\\PWORM.COM", c.tail, static_cast<int>(std::strlen(c.tail)), line);
  ASSERT_EQ(line.argc, static_cast<int>(c.arguments.size()) + 1);
  EXPECT_STREQ(line.argv[0], "C:\\GAMES\\PWORM.COM");
  for (std::size_t i = 0; i < c.arguments.size(); ++i)
    EXPECT_EQ(line.argv[i + 1], c.arguments[i]) << i;
  EXPECT_EQ(line.argv[line.argc], nullptr);
}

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

}  // namespace
