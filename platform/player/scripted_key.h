// One key of a key script: the code typed, and the iteration it is typed for.
#pragma once

#include <cstdint>

struct ScriptedKey {
  std::int32_t frame;  // queued at the start of the iteration with this frame counter
  std::uint8_t code;
};
