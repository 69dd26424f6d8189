/*
 * Checks the worm's rules on bare values, without a screen or a running game: which pixels kill,
 * which keys turn the worm and where its next step lands, and how the frame counter wraps.
 * Collisions and steering run from tables of cases, with a fresh state for each case so that none
 * affects the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/frame_counter.h"
#include "game/worm.h"

namespace {

struct CollisionCase {
  std::uint8_t pixel;
  bool nomonster;
  bool deadly;
};

// Pixels 254 and 255 kill with or without nomonster, while the band's 120 to 123 kill only without
// it. 119 and 124 sit just outside the band, 252 and 253 just below the two fixed values.
TEST(Worm, CollisionWithWallTrailAndTheBandInForce) {
  const MonsterBand band{{120, 121, 122, 123}};
  const CollisionCase cases[] = {
      {255, false, true},  {254, false, true},  {255, true, true},   {254, true, true},
      {120, false, true},  {121, false, true},  {122, false, true},  {123, false, true},
      {119, false, false}, {124, false, false}, {120, true, false},  {123, true, false},
      {0, false, false},   {252, false, false}, {253, false, false}, {3, false, false},
  };
  for (const CollisionCase& c : cases) {
    GameOptions options;
    options.nomonster = c.nomonster;
    EXPECT_EQ(is_deadly(c.pixel, band, options), c.deadly)
        << "pixel " << int(c.pixel) << (c.nomonster ? " with nomonster" : "");
  }
}

struct SteerCase {
  std::uint8_t key;
  Direction heading;
  int dx, dy;
};

TEST(Worm, DigitsSteerLikeAKeypadAndNothingElseDoes) {
  const SteerCase cases[] = {
      {'8', Direction::Up, 0, -1},   {'4', Direction::Left, -1, 0},
      {'6', Direction::Right, 1, 0}, {'2', Direction::Down, 0, 1},
      {0, Direction::Right, 1, 0},   {72, Direction::Right, 1, 0},
      {75, Direction::Right, 1, 0},  {27, Direction::Right, 1, 0},
      {'5', Direction::Right, 1, 0}, {'8' + 128, Direction::Right, 1, 0},
  };
  for (const SteerCase& c : cases) {
    WormState worm;
    // Set explicitly so that an ignored key shows as one more step right, from (160, 100) to (161,
    // 100).
    worm.heading = Direction::Right;
    steer(worm, c.key);
    move_worm(worm);
    EXPECT_EQ(worm.heading, c.heading) << "key " << int(c.key);
    EXPECT_EQ(worm.x, 160 + c.dx) << "key " << int(c.key);
    EXPECT_EQ(worm.y, 100 + c.dy) << "key " << int(c.key);
  }
}

// Adding one to the largest value as a signed integer would be undefined in C++, so the wrap to
// the smallest is pinned here.
TEST(Worm, FrameCounterWrapsLikeAThirtyTwoBitRegister) {
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(next_frame(0), 1);
  EXPECT_EQ(next_frame(Max), Min);
  EXPECT_EQ(next_frame(Min), Min + 1);
  EXPECT_EQ(next_frame(-1), 0);
}

}  // namespace
