// The game's command line, any bytes: the input split at zero bytes into
// words, as many as it holds, empty ones and non-ASCII ones included. Every
// game keeps the worm's rules and ends in order, and the two keywords are
// recognised exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/worm_rules.h"

namespace {

// Equal but for the 26 ASCII capitals, told apart from any other byte.
bool names(const std::string& word, const char* keyword) {
  const std::string want = keyword;
  if (word.size() != want.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (lower != want[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  bool debug = false, nomonster = false;
  for (const std::string& w : words) {
    debug = debug || names(w, "debug");
    nomonster = nomonster || names(w, "nomonster");
  }

  // No key: the worm runs up into the wall after 100 frames, whatever the
  // words, and the palette writes tell which keywords were taken.
  const worm_rules::GameEnd end = worm_rules::play_checked_game({}, words, nomonster, 1000);
  if (end.frames != 100) std::abort();
  const std::uint64_t per_frame = (nomonster ? 257 : 261) + (debug ? 2 : 0);
  if (end.palette_writes != (nomonster ? 256 : 260) + 100 * per_frame) std::abort();
  return 0;
}
