// Where a gamepad's stick points, for every host that reads pads: the desktop
// from SDL's axis events, the page from the Gamepad API at each frame.
#pragma once

#include <optional>

#include "platform/player/steering.h"

// Where a D-pad or a stick points: one of the four ways, or nowhere.
using PadDirection = std::optional<PlayerMove>;

// Where the stick points, from the axes' -32768 to 32767: the axis pushed
// furthest, once it is pushed well past the middle. The direction held stays
// until the stick comes back towards the middle or another axis overtakes it
// clearly, so a stick held near a diagonal does not chatter.
PadDirection stick_direction(int x, int y, PadDirection held);
