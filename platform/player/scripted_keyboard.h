// A key script typed into the game: each key queued as the iteration its
// frame names starts, and read in the order queued. Every host's PC types
// its script through it (the replay tool's, the page's, the libretro core's
// kept game, the desktop's test probe), and so does the DOS replay; plain
// arrays only, so that the DOS program builds it too.
#pragma once

#include <cstdint>

#include "platform/player/retrace_count.h"
#include "platform/player/scripted_key.h"

struct ScriptedKeyboard {
  const ScriptedKey* keys = nullptr;  // in frame order; outlives the game
  std::uint32_t count = 0;
  std::uint32_t typed = 0;  // queued so far: their frame has come
  std::uint32_t read = 0;   // of those, read by the game
};

// Queues every key whose frame has come by the iteration under way; returns
// how many it queued now.
std::uint32_t type_due_keys(ScriptedKeyboard& keyboard, const RetraceCount& retraces);

// A queued key waits to be read.
bool scripted_key_waiting(const ScriptedKeyboard& keyboard);

// The oldest queued key's code, taken from the queue; 0 when none waits.
std::uint8_t read_scripted_key(ScriptedKeyboard& keyboard);
