// The page's moves as the game's keystrokes: the pad's buttons, the swipes
// and the steering arrows by their move, and each gamepad, read at each of
// the browser's frames, through the pad rule every host shares.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/hosts/web/web_host.h"
#include "platform/player/steer_pad.h"
#include "platform/player/steering.h"

namespace {

// The standard mapping's buttons the rule reads: Back (Select), and the
// D-pad's by PlayerMove, up, left, right, down.
constexpr int BackButton = 8;
constexpr int DpadButtons[] = {12, 14, 15, 13};

// An axis's -1 to 1 on the rule's scale, -32768 to 32767.
int on_axis_scale(double value) {
  return static_cast<int>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

// What the rule keeps of each pad, by its index, from game to game.
PadSteering& pad_steering(int pad) {
  static std::vector<PadSteering> pads;
  if (pad >= static_cast<int>(pads.size())) pads.resize(pad + 1);
  return pads[pad];
}

void type_page_move(PlayerMove move) { type_page_key(keystroke_for_move(move)); }

}  // namespace

// A move of the page's pad, a swipe or a steering arrow, by its number in
// PlayerMove: typed as its keystroke, as the keyboard would type it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_move(int move) {
  if (move < 0 || move > static_cast<int>(PlayerMove::End)) return;
  type_page_move(static_cast<PlayerMove>(move));
}

// A gamepad of the standard mapping as it is at one of the browser's frames:
// the buttons held (bit i for button i) and the left stick's axes, -1 to 1,
// right and down positive. The moves it makes are typed while typing is set,
// a game being played; otherwise the rule only follows the pad, so that what
// was held before the game does not steer it. A pad unplugged reads as one
// let go of, which leaves it as a new one.
extern "C" EMSCRIPTEN_KEEPALIVE void web_steer_pad(int pad, int buttons, double x, double y,
                                                   int typing) {
  if (pad < 0) return;
  PadReading reading;
  for (int way = 0; way < 4; ++way) reading.ways[way] = (buttons >> DpadButtons[way] & 1) != 0;
  reading.end = (buttons >> BackButton & 1) != 0;
  reading.stick_x = on_axis_scale(x);
  reading.stick_y = on_axis_scale(y);
  const PadMoves moves = steer_pad(pad_steering(pad), reading);
  if (!typing) return;
  if (moves.direction) type_page_move(*moves.direction);
  if (moves.end) type_page_move(PlayerMove::End);
}
