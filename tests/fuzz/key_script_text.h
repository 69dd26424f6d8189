// Keys written out as a key script, the way a user would type them.
#pragma once

#include <string>
#include <vector>

#include "platform/player/text/key_script.h"

inline std::string key_script_text(const std::vector<ScriptedKey>& keys) {
  std::string script;
  for (const ScriptedKey& key : keys) {
    if (!script.empty()) script += ',';
    script += std::to_string(key.frame) + ':' +
              (key.code == 27 ? std::string("esc") : std::to_string(key.code));
  }
  return script;
}
