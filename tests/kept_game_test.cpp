/*
 * Holds the text form of a kept game against its reader and its writer, with a table of cases for
 * each test. Texts to accept go through parse_kept_game into a fresh KeptGame, whose keywords and
 * keys are turned back into text and compared. Texts to refuse must give an error that names the
 * file and the line. The last test goes the other way: format_kept_game must give an exact text,
 * from which the reader recovers the same keywords and keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/player/text/kept_game.h"

namespace {

// The keywords and the keys read, in the words: line's form and as plain
// items.
struct Read {
  const char* name;
  std::string text;
  const char* words;
  // Plain frame:code items in the order the game holds them, even where the text has a compact
  // item.
  const char* keys;
};

// Joins the keywords with single spaces in the order keyword_arguments gives them; no keywords
// make an empty string, which is what a bare words: line expects.
std::string words_of(const GameOptions& keywords) {
  std::string words;
  for (const std::string& word : keyword_arguments(keywords))
    words += (words.empty() ? "" : " ") + word;
  return words;
}

TEST(KeptGame, ReadsTheWordsAndTheKeys) {
  const std::string top = "plasmaworm game\n";
  // Plain and compact items of one line merge by frame and repeats stay: in the example both forms
  // hold 0:52 and 40:56, so each key comes out twice, the two of frame 0 first.
  const Read cases[] = {
      {"the example", top + "words: nomonster\nkeys: 0:52,40:56,~ADQoOA\n", "nomonster",
       "0:52,0:52,40:56,40:56"},
      {"CR LF", "plasmaworm game\r\nwords: debug\r\nkeys: 5:52\r\n", "debug", "5:52"},
      {"both line ends, the last missing", "plasmaworm game\r\nwords:\nkeys: 5:52", "", "5:52"},
      {"comments", top + "# a good one\nwords: debug nomonster\n#\nkeys: ~ADQ\n#end",
       "debug nomonster", "0:52"},
      {"no words, no keys", top + "words:\nkeys:\n", "", ""},
      {"a blank after either colon", top + "words: \nkeys: \n", "", ""},
      {"no blank after the colons", top + "words:debug\nkeys:~ADQ\n", "debug", "0:52"},
      {"keys before words", top + "keys: 1:27\nwords: nomonster\n", "nomonster", "1:27"},
      // One script in the order written: keys of one frame keep their lines'
      // order.
      {"several keys lines", top + "words:\nkeys: 40:56,0:52\nkeys:\nkeys: 0:27,~ADQ\n", "",
       "0:52,0:27,0:52,40:56"},
  };
  for (const Read& c : cases) {
    KeptGame game;
    std::string error;
    // A refused text ends the test here, since its game would not be worth comparing.
    ASSERT_TRUE(parse_kept_game(c.text, "best.pwgame", game, error)) << c.name << ": " << error;
    EXPECT_EQ(words_of(game.keywords), c.words) << c.name;
    EXPECT_EQ(format_key_script(game.keys), c.keys) << c.name;
  }
}

struct Refusal {
  std::string text;
  const char* where;  // the file and the line the refusal names
  const char* why;    // part of what it says
};

TEST(KeptGame, RefusesAnythingElseNamingTheFileAndTheLine) {
  const std::string top = "plasmaworm game\n";
  const Refusal cases[] = {
      {"", "best.pwgame:1: ", "empty"},
      {"\n", "best.pwgame:1: ", "first line is not 'plasmaworm game'"},
      {"plasmaworm game \nwords:\nkeys:\n", "best.pwgame:1: ", "first line"},
      {"Plasmaworm game\nwords:\nkeys:\n", "best.pwgame:1: ", "first line"},
      {"# a kept game\n" + top + "words:\nkeys:\n", "best.pwgame:1: ", "first line"},
      {"words:\nkeys:\n", "best.pwgame:1: ", "first line"},
      {top, "best.pwgame:1: ", "without its words: line"},
      {top + "keys: 1:27\n", "best.pwgame:2: ", "without its words: line"},
      {top + "words: debug\n", "best.pwgame:2: ", "without a keys: line"},
      {top + "words:\nkeys:\nwords:\n", "best.pwgame:4: ", "a second words: line"},
      {top + "words: debug\nkeys:\nwords: debug\n", "best.pwgame:4: ", "a second words: line"},
      {top + "words:\n\nkeys:\n", "best.pwgame:3: ", "an empty line"},
      {top + "words:\nkeys:\n\n", "best.pwgame:4: ", "an empty line"},
      {top + "words:\nkeys:\nscore: 12\n", "best.pwgame:4: ", "not a line of a kept game"},
      {top + "Words: debug\nkeys:\n", "best.pwgame:2: ", "not a line of a kept game"},
      {top + "words:\nkeys :\n", "best.pwgame:3: ", "not a line of a kept game"},
      {top + " # indented\nwords:\nkeys:\n", "best.pwgame:2: ", "not a line of a kept game"},
      {top + "words: nomonsters\nkeys:\n", "best.pwgame:2: ", "'nomonsters' is not a keyword"},
      {top + "words: NoMonster\nkeys:\n", "best.pwgame:2: ", "'NoMonster' is not a keyword"},
      {top + "words: debug\tnomonster\nkeys:\n", "best.pwgame:2: ", "'debug\\x09nomonster' is not"},
      {top + "words: nomonster debug\nkeys:\n", "best.pwgame:2: ", "'debug' is out of order"},
      {top + "words: debug debug\nkeys:\n", "best.pwgame:2: ", "'debug' is there twice"},
      {top + "words:  debug\nkeys:\n", "best.pwgame:2: ", "separated by one space"},
      {top + "words: debug \nkeys:\n", "best.pwgame:2: ", "separated by one space"},
      {top + "words: debug  nomonster\nkeys:\n", "best.pwgame:2: ", "separated by one space"},
      {top + "words:\nkeys: 0:52\nkeys: 0:52,x\n", "best.pwgame:4: ", "key script item 'x'"},
      {top + "words:\nkeys:  0:52\n", "best.pwgame:3: ", "key script item ' 0:52'"},
      {top + "words:\nkeys: 0:52\r\r\n", "best.pwgame:3: ", "key script item '0:52\\x0d'"},
      {top + "words:\nkeys: ~AzQ+\n", "best.pwgame:3: ", "is not base64url"},
  };
  for (const Refusal& c : cases) {
    KeptGame game;
    std::string error;
    EXPECT_FALSE(parse_kept_game(c.text, "best.pwgame", game, error)) << c.text;
    EXPECT_TRUE(error.starts_with(c.where)) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    // The message must stay on one line whatever the refused text holds.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

struct Written {
  KeptGame game;
  const char* text;
};

// The keys as the compact item unless the plain ones are shorter; read back,
// the same game.
TEST(KeptGame, TheWrittenGameReadsBackAsTheSameGame) {
  // The two flags are debug, then nomonster: {false, true} writes "words: nomonster". The single
  // key 0:0 stays plain because its three characters beat the four of a compact item, a tilde and
  // three digits for two bytes. No keys at all leave the line bare, without a tilde.
  const Written cases[] = {
      {{{}, {}}, "plasmaworm game\nwords:\nkeys:\n"},
      {{{false, true}, {{0, 52}, {40, 56}}}, "plasmaworm game\nwords: nomonster\nkeys: ~ADQoOA\n"},
      {{{true, false}, {{0, 0}}}, "plasmaworm game\nwords: debug\nkeys: 0:0\n"},
      {{{true, true}, {{0, 52}, {0, 0}, {0, 72}, {128, 56}, {16512, 50}, {2147483647, 27}}},
       "plasmaworm game\nwords: debug nomonster\nkeys: ~ADQAAABIgAE4gIABMv_-_v8HGw\n"},
  };
  for (const Written& c : cases) {
    const std::string text = format_kept_game(c.game);
    EXPECT_EQ(text, c.text);
    KeptGame game;
    std::string error;
    ASSERT_TRUE(parse_kept_game(text, "best.pwgame", game, error)) << error;
    // Keywords and keys are compared as text, so a mismatch prints readably.
    EXPECT_EQ(words_of(game.keywords), words_of(c.game.keywords)) << text;
    EXPECT_EQ(format_key_script(game.keys), format_key_script(c.game.keys)) << text;
  }
}

}  // namespace
