// The key log against the game's reads: keys typed at any moment of an
// iteration, into a buffer that may be full, then played back as a script
// queued at the start of each frame, are read at the same frames.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/player/player_keyboard.h"
#include "platform/player/scripted_keyboard.h"
#include "platform/player/text/key_script.h"

namespace {

// When in an iteration a key arrives: before its key read, or after it (in
// the rest of the iteration and in its retrace wait).
enum class Moment { BeforeRead, AfterRead };

struct Typed {
  int frame;
  Moment moment;
  DosKeystroke key;
};

struct Read {
  int frame;
  int code;
  bool operator==(const Read&) const = default;
};

// A host's buffer and log as the game reads one code an iteration; returns
// the codes read, each with its iteration.
std::vector<Read> play_live(const std::vector<Typed>& typed, int frames, KeyLog& log) {
  PlayerKeyboard keys;
  std::vector<Read> reads;
  std::size_t next = 0;
  for (int frame = 0; frame < frames; ++frame) {
    for (const Moment moment : {Moment::BeforeRead, Moment::AfterRead}) {
      for (; next < typed.size() && typed[next].frame == frame && typed[next].moment == moment;
           ++next) {
        type_keystroke(keys, typed[next].key);
      }
      if (moment == Moment::BeforeRead) {
        log_key_read(keys.log);
        if (code_waiting(keys.buffer)) reads.push_back({frame, take_code(keys.buffer)});
      }
    }
    log_retrace(keys.log);
  }
  log = keys.log;
  return reads;
}

// The replay: each scripted key queued as its frame starts, one read an iteration.
std::vector<Read> play_script(const std::string& script, int frames) {
  std::vector<ScriptedKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
  ScriptedKeyboard keyboard{keys.data(), static_cast<std::uint32_t>(keys.size())};
  RetraceCount retraces;
  std::vector<Read> reads;
  for (int frame = 0; frame < frames; ++frame, count_retrace(retraces)) {
    type_due_keys(keyboard, retraces);
    if (scripted_key_waiting(keyboard)) reads.push_back({frame, read_scripted_key(keyboard)});
  }
  return reads;
}

std::string logged(const std::vector<Typed>& typed, int frames) {
  KeyLog log;
  play_live(typed, frames, log);
  return format_key_script(log.keys);
}

constexpr DosKeystroke Left{'4', 0}, Up{'8', 0}, Esc{27, 0}, Arrow{0, 72};

TEST(KeyLog, EachCodeIsLoggedAtTheFirstIterationThatCanReadIt) {
  struct Case {
    const char* name;
    std::vector<Typed> typed;
    const char* script;
  };
  const Case cases[] = {
      {"before the read", {{3, Moment::BeforeRead, Left}}, "3:52"},
      {"after the read: the next frame's", {{3, Moment::AfterRead, Left}}, "4:52"},
      {"in the first frame", {{0, Moment::BeforeRead, Up}}, "0:56"},
      {"two in one frame, in the order typed",
       {{5, Moment::BeforeRead, Left}, {5, Moment::BeforeRead, Up}},
       "5:52,5:56"},
      {"either side of the read",
       {{5, Moment::BeforeRead, Left}, {5, Moment::AfterRead, Esc}},
       "5:52,6:27"},
      {"an extended key: both codes, from one frame", {{2, Moment::AfterRead, Arrow}}, "3:0,3:72"},
  };
  for (const Case& c : cases) EXPECT_EQ(logged(c.typed, 10), c.script) << c.name;
}

TEST(KeyLog, KeysTheFullBufferRefusedAreNotLogged) {
  std::vector<Typed> burst;
  for (int i = 0; i < 20; ++i)
    burst.push_back({1, Moment::AfterRead, {static_cast<std::uint8_t>('a' + i), 0}});
  KeyLog log;
  play_live(burst, 3, log);
  ASSERT_EQ(log.keys.size(), 15u);
  EXPECT_EQ(log.keys.back().code, 'a' + 14);
  for (const ScriptedKey& key : log.keys) EXPECT_EQ(key.frame, 2);
}

// Keys at random moments, in bursts that overflow the buffer, extended keys
// among them: the script the log makes is read at the same frames as the
// live keys were.
TEST(KeyLog, ItsScriptIsReadAtTheSameFramesAsTheLiveKeys) {
  std::mt19937 random(17);
  const DosKeystroke choices[] = {Left, Up, Esc, Arrow, {'6', 0}, {'2', 0}, {0, 80}};
  constexpr int Frames = 3000;
  std::vector<Typed> typed;
  for (int frame = 0; frame < Frames; ++frame) {
    const int count =
        random() % 7 == 0 ? static_cast<int>(random() % 20) : static_cast<int>(random() % 2);
    for (int i = 0; i < count; ++i) {
      typed.push_back({frame, Moment::BeforeRead, choices[random() % std::size(choices)]});
    }
    for (int i = static_cast<int>(random() % 2); i > 0; --i) {
      typed.push_back({frame, Moment::AfterRead, choices[random() % std::size(choices)]});
    }
  }
  KeyLog log;
  const std::vector<Read> live = play_live(typed, Frames, log);
  ASSERT_GT(live.size(), 1000u);
  EXPECT_EQ(play_script(format_key_script(log.keys), Frames), live);
}

}  // namespace

// The log counts iterations as the game's frame counter does, past 2^31 - 1
// to -2^31, without overflowing (the sanitizer build would stop on it).
TEST(KeyLog, ItsFrameWrapsAsTheGamesFrameCounterDoes) {
  KeyLog log;
  log.retraces.passed = 2147483647;
  log_key_read(log);
  log_code(log, 52);
  log_retrace(log);
  EXPECT_EQ(frame_under_way(log.retraces), -2147483647 - 1);
  ASSERT_EQ(log.keys.size(), 1u);
  EXPECT_EQ(log.keys[0].frame, -2147483647 - 1);
  EXPECT_EQ(log.keys[0].code, 52);
}
