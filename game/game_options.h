// The two command-line keywords.
#pragma once

struct GameOptions {
  bool debug = false;      // "debug": the timing bar in the border colour
  bool nomonster = false;  // "nomonster": no monster band, a faster plasma
};

// A keyword and the flag it sets.
struct Keyword {
  const char* word;
  bool GameOptions::*flag;
};

// The keywords, in the order the game looks for them.
inline constexpr Keyword Keywords[] = {{"debug", &GameOptions::debug},
                                       {"nomonster", &GameOptions::nomonster}};

// True when argument equals keyword whole, with the ASCII capitals A-Z folded
// to lower case; no other byte is folded.
bool matches_keyword(const char* argument, const char* keyword);

// Sets the flags named among the arguments after the program name (argv[0]
// never counts): one full pass for "debug", then one for "nomonster".
// Anything else is ignored without a word.
void read_keywords(GameOptions& options, int argc, const char* const argv[]);
