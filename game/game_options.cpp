/*
 * Turns command-line words into option flags: each entry of the keyword table is compared with the
 * arguments, and a match sets its flag through the member pointer.
 */
#include "game/game_options.h"

namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool any_argument_matches(int argc, const char* const argv[], const char* keyword) {
  bool found = false;
  for (int i = 1; i < argc; ++i) {
    if (matches_keyword(argv[i], keyword)) found = true;
  }
  return found;
}

}  // namespace

bool matches_keyword(const char* argument, const char* keyword) {
  for (; *argument != '\0' && *keyword != '\0'; ++argument, ++keyword) {
    // Only the argument is folded, so keyword must already be lower case.
    if (fold(*argument) != *keyword) return false;
  }
  // Both strings must end together: "debugger" and "deb" each fail against "debug".
  return *argument == '\0' && *keyword == '\0';
}

void read_keywords(GameOptions& options, int argc, const char* const argv[]) {
  for (const Keyword& keyword : Keywords) {
    if (any_argument_matches(argc, argv, keyword.word)) options.*keyword.flag = true;
  }
}
