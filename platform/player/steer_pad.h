// The gamepad's rule, the same on every host that reads pads (the desktop
// from SDL's events, the page from the Gamepad API at each frame, the core
// from the RetroPad at each retro_run): the D-pad beats the stick, the D-pad's
// button pressed last wins, a direction is typed only when the way the pad
// points changes to it, and Back (Select) ends the game.
#pragma once

#include "platform/player/stick_direction.h"

// What a pad shows at one moment.
struct PadReading {
  bool ways[4] = {};             // the D-pad's buttons held, by PlayerMove: up, left, right, down
  bool end = false;              // Back, or Select
  int stick_x = 0, stick_y = 0;  // the left stick, -32768 to 32767, right and down positive
};

// What the rule keeps of a pad between readings.
struct PadSteering {
  bool ways_held[4] = {};
  bool end_held = false;
  PadDirection dpad;   // the D-pad's button pressed last, while it is held
  PadDirection stick;  // where the stick points
  PadDirection typed;  // the direction typed last
};

// What a reading types: a direction when the way the pad points has changed
// to one, and the end when its button has just been pressed.
struct PadMoves {
  PadDirection direction;
  bool end = false;
};

PadMoves steer_pad(PadSteering& pad, const PadReading& reading);
