/*
 * Turns a pair of axis values into one of four ways or none, measuring each way as a signed
 * distance from the middle and favouring the way already held.
 */
#include "platform/player/stick_direction.h"

namespace {

// Half way out a direction is taken; back within a quarter it is let go.
constexpr int PushedPast = 16384;
constexpr int LetGoWithin = 8192;
constexpr int Overtaken = 4096;

constexpr PlayerMove Ways[] = {PlayerMove::Up, PlayerMove::Left, PlayerMove::Right,
                               PlayerMove::Down};

int reach(int x, int y, PadDirection direction) {
  if (!direction) return 0;
  switch (*direction) {
    case PlayerMove::Up: return -y;
    case PlayerMove::Down: return y;
    case PlayerMove::Left: return -x;
    case PlayerMove::Right: return x;
    case PlayerMove::End: break;
  }
  return 0;
}

}  // namespace

PadDirection stick_direction(int x, int y, PadDirection held) {
  PadDirection furthest;
  int furthest_reach = 0;
  for (const PlayerMove way : Ways) {
    // Strictly greater, so a centred stick picks no way and a tie goes to the earlier one in Ways.
    if (reach(x, y, way) > furthest_reach) {
      furthest = way;
      furthest_reach = reach(x, y, way);
    }
  }
  const int held_reach = reach(x, y, held);
  // With Right held at x = 10000, y = 13000 keeps Right, being under 14096; y = 15000 ends the
  // hold but gives nowhere, being under 16384.
  if (held && held_reach > LetGoWithin && furthest_reach < held_reach + Overtaken) return held;
  return furthest_reach > PushedPast ? furthest : std::nullopt;
}
