// The keys a game was played with, as the key buffer took them: each code
// with the frame counter of the first iteration whose key read could find
// it, so that a replay queuing each key as its frame starts reads it in the
// same iteration. The host counts the iterations: it reports each key read
// and each retrace.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/dos_keys.h"
#include "platform/player/retrace_count.h"
#include "platform/player/scripted_key.h"

struct KeyLog {
  std::vector<ScriptedKey> keys;
  RetraceCount retraces;  // the iteration under way
  bool read = false;      // it has read its key: a code arriving now waits for the next
};

// A code the buffer took.
void log_code(KeyLog& log, std::uint8_t code);

// A keystroke the buffer took: an extended key is its 0 and its scan code,
// read in two iterations but there to be read from the same one.
void log_keystroke(KeyLog& log, DosKeystroke key);

// The game looks for a key (key_available).
void log_key_read(KeyLog& log);

// The iteration's retrace has begun: the next iteration is under way.
void log_retrace(KeyLog& log);
