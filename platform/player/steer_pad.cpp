#include "platform/player/steer_pad.h"

PadMoves steer_pad(PadSteering& pad, const PadReading& reading) {
  // A button pressed since the last reading takes over; letting go of the
  // one that points leaves the D-pad pointing nowhere until the next press.
  for (int way = 0; way < 4; ++way) {
    const auto move = static_cast<PlayerMove>(way);
    if (reading.ways[way] && !pad.ways_held[way]) pad.dpad = move;
    if (!reading.ways[way] && pad.ways_held[way] && pad.dpad == move) pad.dpad.reset();
    pad.ways_held[way] = reading.ways[way];
  }
  pad.stick = stick_direction(reading.stick_x, reading.stick_y, pad.stick);
  PadMoves moves;
  const PadDirection now = pad.dpad ? pad.dpad : pad.stick;
  if (now != pad.typed) {
    pad.typed = now;
    moves.direction = now;
  }
  moves.end = reading.end && !pad.end_held;
  pad.end_held = reading.end;
  return moves;
}
