// The core options: the game's two keywords and the arrow keys, each off or
// on. The frontend's menu changes them at any time; a game takes them as it
// starts, so a change applies from the next game (a restart) on.
#include <cstring>

#include "platform/hosts/libretro/libretro_host.h"

namespace {

constexpr const char* NoMonsterKey = "plasmaworm_nomonster";
constexpr const char* DebugKey = "plasmaworm_debug";
constexpr const char* ArrowsKey = "plasmaworm_arrows_steer";

bool option_on(const char* key) {
  retro_variable variable{key, nullptr};
  const retro_environment_t environment = frontend().environment;
  return environment && environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value &&
         std::strcmp(variable.value, "on") == 0;
}

}  // namespace

void declare_core_options(retro_environment_t environment) {
  // The first value is the default: the game as it plays with no word.
  static const retro_variable variables[] = {
      {NoMonsterKey, "nomonster (no band, a faster plasma; next game); off|on"},
      {DebugKey, "debug (the timing bar in the border; next game); off|on"},
      {ArrowsKey, "Arrow keys steer (next game); off|on"},
      {nullptr, nullptr},
  };
  environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(variables));
}

CoreOptions read_core_options() {
  return {option_on(NoMonsterKey), option_on(DebugKey), option_on(ArrowsKey)};
}
