/*
 * Turns a kept game's text into a KeptGame and back. Reading goes line by line: the first line
 * must match exactly, and read_line sorts the others by label, filling the keywords and gathering
 * the keys while two flags note which labels were seen. Only after the last line are the flags
 * checked and the gathered keys sorted by frame. Writing lists the keywords in the order of the
 * Keywords table, the order reading insists on.
 */
#include "platform/player/text/kept_game.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/output/quoted_name.h"
#include "platform/player/text/printable.h"

namespace {

constexpr std::string_view FirstLine = "plasmaworm game";

// The text after "label:" and the one space that may follow, or nothing
// when the line is not that label's.
std::optional<std::string_view> value_of(std::string_view line, std::string_view label) {
  if (!line.starts_with(label) || line.substr(label.size(), 1) != ":") return std::nullopt;
  std::string_view value = line.substr(label.size() + 1);
  if (value.starts_with(' ')) value.remove_prefix(1);
  return value;
}

// The words: line's list, into keywords that hold none yet; false, with the
// reason, for a word it cannot honour, or one out of its place.
bool read_words(std::string_view list, GameOptions& keywords, std::string& why) {
  if (list.empty()) return true;
  const Keyword* previous = nullptr;
  // The loop still runs when start equals the size, so a trailing space gives an empty last word
  // and is refused: "debug " starts its second pass at 6, its size. For "debug" start ends at 6,
  // past the size of 5.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t space = std::min(list.find(' ', start), list.size());
    const std::string_view word = list.substr(start, space - start);
    start = space + 1;
    if (word.empty()) {
      why = "the words are separated by one space";
      return false;
    }
    const Keyword* found =
        std::find_if(std::begin(Keywords), std::end(Keywords),
                     [word](const Keyword& keyword) { return keyword.word == word; });
    if (found == std::end(Keywords)) {
      why = printable(word) + " is not a keyword (debug or nomonster, in lower case)";
      return false;
    }
    // Tested before the order, so "debug nomonster debug" is reported as a repeat. It relies on
    // parse_kept_game having reset game first.
    if (keywords.*found->flag) {
      why = printable(word) + " is there twice";
      return false;
    }
    if (previous && found < previous) {
      why = printable(word) + " is out of order: the words go in the order debug nomonster";
      return false;
    }
    keywords.*found->flag = true;
    previous = found;
  }
  return true;
}

// One line of the game, the first line aside.
bool read_line(std::string_view line, bool& words_read, bool& keys_read, KeptGame& game,
               std::string& why) {
  if (line.starts_with('#')) return true;
  if (const auto list = value_of(line, "words")) {
    if (words_read) {
      why = "a second words: line";
      return false;
    }
    words_read = true;
    return read_words(*list, game.keywords, why);
  }
  if (const auto script = value_of(line, "keys")) {
    keys_read = true;
    std::vector<ScriptedKey> keys;
    if (!parse_key_script(*script, keys, why)) return false;
    // Lines may come in any frame order: 40:56 on one line and 0:52 on the next stay that way
    // round until parse_kept_game sorts them.
    game.keys.insert(game.keys.end(), keys.begin(), keys.end());
    return true;
  }
  why = line.empty() ? "an empty line: a kept game has words:, keys: and # comment lines"
                     : "not a line of a kept game (words:, keys: or a # comment)";
  return false;
}

}  // namespace

bool parse_kept_game(std::string_view text, std::string_view name, KeptGame& game,
                     std::string& error) {
  game = {};
  std::size_t number = 0;
  const auto fail = [&](const std::string& why) {
    // number is captured by reference, so the message names the line being read at the call, or
    // the last line when a label turns out to be missing.
    error = escaped_bytes(name) + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  bool words_read = false, keys_read = false;
  // A final LF starts no further line, but a blank line after it does reach read_line and is
  // refused.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (number == 1) {
      if (line != FirstLine)
        return fail("not a kept game: its first line is not '" + std::string(FirstLine) + "'");
      continue;
    }
    std::string why;
    if (!read_line(line, words_read, keys_read, game, why)) return fail(why);
  }
  if (number == 0) {
    number = 1;
    return fail("empty, not a kept game");
  }
  if (!words_read) return fail("the game ends without its words: line (words: alone for none)");
  if (!keys_read) return fail("the game ends without a keys: line (keys: alone for none)");
  // Each line's keys are in frame order; together they are too, keys of one
  // frame in the order written.
  std::stable_sort(game.keys.begin(), game.keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.frame < b.frame; });
  return true;
}

std::string format_kept_game(const KeptGame& game) {
  std::string text = std::string(FirstLine) + "\nwords:";
  for (const std::string& word : keyword_arguments(game.keywords)) text += " " + word;
  const std::string script = short_key_script(game.keys);
  // An empty script leaves no space after the colon; value_of accepts both forms.
  text += script.empty() ? "\nkeys:\n" : "\nkeys: " + script + "\n";
  return text;
}

std::vector<std::string> keyword_arguments(const GameOptions& keywords) {
  std::vector<std::string> arguments;
  for (const Keyword& keyword : Keywords) {
    if (keywords.*keyword.flag) arguments.emplace_back(keyword.word);
  }
  return arguments;
}
