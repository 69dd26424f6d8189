// The worm's rules, checked around every frame of a whole game: written from
// the rules of the game, not from the code that plays it. Any broken rule
// aborts, which is what libFuzzer reports.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/game.h"
#include "platform/hosts/headless/headless.h"
#include "platform/platform.h"
#include "platform/player/text/key_script.h"
#include "tests/credit_line.h"

namespace worm_rules {

constexpr int Width = 320, Height = 200;
constexpr std::uint8_t Wall = 255, Trail = 254, Esc = 27;

// Where a heading moves the worm, in the order Up, Left, Right, Down.
constexpr int StepX[] = {0, -1, 1, 0};
constexpr int StepY[] = {-1, 0, 0, 1};

// The heading a steering digit names: 8 up, 4 left, 6 right, 2 down; -1 for
// every other code.
constexpr int heading_named_by(std::uint8_t code) {
  switch (code) {
    case '8': return 0;
    case '4': return 1;
    case '6': return 2;
    case '2': return 3;
    default: return -1;
  }
}

inline void broken(const char* rule) {
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

// After every frame: the wall holds in both buffers, the Screen shows what the
// shadow holds, and the shadow holds only what the game writes (0 before the
// first frame, 3-252 from the plasma, 252-255 from the band, trail, wall).
inline void check_picture(const Game& game) {
  const std::uint8_t* shadow = game.shadow->pixels;
  if (std::memcmp(screen().pixels, shadow, ScreenSize) != 0)
    broken("the Screen shows what the shadow holds");
  if (std::memchr(shadow, 1, ScreenSize) || std::memchr(shadow, 2, ScreenSize))
    broken("no pixel holds 1 or 2");
  for (int x = 0; x < Width; ++x) {
    if (shadow[x] != Wall || shadow[(Height - 1) * Width + x] != Wall) broken("the wall stands");
  }
  for (int y = 0; y < Height; ++y) {
    if (shadow[y * Width] != Wall || shadow[y * Width + Width - 1] != Wall)
      broken("the wall stands");
  }
}

// What the worm was before one frame, and what the rules then require.
struct Before {
  int x, y, heading;
  std::uint8_t last_key;
  bool game_over;
  std::int32_t frame;
  std::uint8_t under;  // the shadow byte under the worm
  std::uint8_t band[4];
};

inline Before before_frame(const Game& game) {
  const WormState& worm = game.worm;
  Before b{worm.x,
           worm.y,
           static_cast<int>(worm.heading),
           worm.last_key,
           worm.game_over,
           worm.frame_counter,
           game.shadow->pixels[worm.y * Width + worm.x],
           {}};
  std::memcpy(b.band, game.band.indices.data(), 4);
  return b;
}

inline bool deadly(const Before& b, bool nomonster) {
  if (b.under == Wall || b.under == Trail) return true;
  if (nomonster) return false;
  for (const std::uint8_t index : b.band) {
    if (b.under == index) return true;
  }
  return false;
}

// typed: the codes typed and not read yet, oldest first, as the keyboard
// must hand them over; the last `arrived` of them came with the frame's
// retrace, after its key read.
inline void check_frame(const Before& b, bool played, const Game& game,
                        std::deque<std::uint8_t>& typed, std::size_t arrived, bool nomonster) {
  const WormState& worm = game.worm;
  const bool unmoved = worm.x == b.x && worm.y == b.y &&
                       static_cast<int>(worm.heading) == b.heading && worm.frame_counter == b.frame;
  if (b.last_key == Esc || b.game_over) {
    if (played) broken("the game ends at the end test after Esc or a collision");
    if (!unmoved || headless_keys_waiting() != typed.size())
      broken("an ended game does nothing more");
    return;
  }
  if (deadly(b, nomonster)) {
    if (played || !worm.game_over) broken("a deadly pixel under the worm ends the game");
    if (!unmoved || headless_keys_waiting() != typed.size())
      broken("after a collision, no key read, no move");
    if (game.shadow->pixels[b.y * Width + b.x] != b.under)
      broken("after a collision, no trail mark");
    return;
  }
  if (!played || worm.game_over) broken("a pixel that is not deadly lets the game go on");
  std::uint8_t read = 0;
  if (typed.size() > arrived) {
    read = typed.front();
    typed.pop_front();
  }
  if (headless_keys_waiting() != typed.size())
    broken("one key at most is read a frame, and one if any waits");
  if (worm.last_key != read) broken("the key read is the oldest one typed");
  const int named = heading_named_by(read);
  const int heading = named >= 0 ? named : b.heading;
  if (static_cast<int>(worm.heading) != heading)
    broken("only 8, 4, 6 and 2 steer, to the heading they name");
  if (worm.x != b.x + StepX[heading] || worm.y != b.y + StepY[heading]) {
    broken("the worm moves exactly one pixel in its heading");
  }
  if (worm.frame_counter != static_cast<std::int32_t>(static_cast<std::uint32_t>(b.frame) + 1u)) {
    broken("the frame counter counts the frame");
  }
  // The pixel left behind is trail, or what the band made of it.
  if (game.shadow->pixels[b.y * Width + b.x] < 252) broken("the worm leaves a trail");
}

struct GameEnd {
  std::int32_t frames;           // iterations completed
  std::uint64_t palette_writes;  // before the switch back to text mode
};

// Plays one game with the given words, typing each key as the iteration with
// its frame counter starts, for at most frame_limit frames; checks every rule
// around every frame and the credit line at the end. nomonster: whether the
// words hold the keyword, as the caller reads them.
inline GameEnd play_checked_game(const std::vector<ScriptedKey>& keys,
                                 const std::vector<std::string>& words, bool nomonster,
                                 std::uint64_t frame_limit) {
  headless_reset();
  headless_type_script(keys.data(), keys.size());
  // What the keyboard must have typed by each iteration: every key whose
  // frame has come.
  std::deque<std::uint8_t> typed;
  std::size_t next = 0;
  const auto type_keys_for = [&](std::uint64_t frame) {
    const std::size_t first = next;
    for (; next < keys.size() && static_cast<std::uint64_t>(keys[next].frame) <= frame; ++next)
      typed.push_back(keys[next].code);
    return next - first;
  };
  std::vector<const char*> argv{"plasmaworm"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  type_keys_for(0);
  Game game;
  if (!start_game(game, static_cast<int>(argv.size() - 1), argv.data())) broken("the game starts");
  for (std::uint64_t frames = 0; frames < frame_limit; ++frames) {
    const Before b = before_frame(game);
    const bool played = play_frame(game);
    // The keys of the next iteration come with this one's retrace.
    const std::size_t arrived = played ? type_keys_for(headless_retrace_count()) : 0;
    check_frame(b, played, game, typed, arrived, nomonster);
    if (!played) break;
    check_picture(game);
  }
  const GameEnd end{game.worm.frame_counter, headless_palette_write_count()};
  end_game(game);
  if (headless_output() != Credit) broken("the credit line, once");
  if (headless_video_mode() != TextMode) broken("back in text mode");
  return end;
}

}  // namespace worm_rules
