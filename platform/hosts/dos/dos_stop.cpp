#include "platform/platform.h"

// Only the player ends a game on the real machine.
bool stop_requested() { return false; }
