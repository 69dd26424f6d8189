// What DOS character input reads for a keystroke, one call after another.
#pragma once

#include <optional>
#include <vector>

#include "platform/pc/dos_keys.h"

// A character's code, or 0 and the scan code of an extended key; nothing
// where there is no keystroke.
inline std::vector<int> dos_codes(std::optional<DosKeystroke> keystroke) {
  if (!keystroke) return {};
  if (keystroke->code != 0) return {keystroke->code};
  return {0, keystroke->scan};
}
