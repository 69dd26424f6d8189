// The core options: the game's two keywords and the arrow keys, each off or
// on. The frontend's menu changes them at any time; a game takes them as it
// starts, so a change applies from the next game (a restart) on. They are
// declared in the newest form the frontend takes: version 2 or 1 of the core
// options, each a label, a line of help and labelled values; or, for a
// frontend older than both, the legacy "label; off|on", whose label holds no
// "; ", the separator of that form.
#include <cstring>
#include <string>

#include "platform/hosts/libretro/libretro_host.h"

namespace {

constexpr const char* NoMonsterKey = "plasmaworm_nomonster";
constexpr const char* DebugKey = "plasmaworm_debug";
constexpr const char* ArrowsKey = "plasmaworm_arrows_steer";

struct OptionText {
  const char* key;
  const char* label;
  const char* info;
};

// Each is off first, the default: the game as it plays with no word.
constexpr OptionText Options[] = {
    {NoMonsterKey, "nomonster: no band, a faster plasma",
     "The game's word nomonster: no white monster band to steer clear of, and a plasma that "
     "moves faster. From the next game (Restart) on."},
    {DebugKey, "debug: the timing bar in the border",
     "The game's word debug: the border around the picture, red while the game works on a "
     "frame, shows how much of each frame it takes. From the next game (Restart) on."},
    {ArrowsKey, "Arrow keys steer",
     "The keyboard's arrow keys steer as 8, 4, 6 and 2 do, where the frontend does not take "
     "them for the RetroPad's D-pad. From the next game (Restart) on."},
};
constexpr int OptionCount = sizeof Options / sizeof Options[0];

// Versions 1 and 2 spell an option alike but for the categories, which
// these three need none of; the list ends with an empty entry.
template <typename Definition>
Definition* definitions_of(Definition (&definitions)[OptionCount + 1]) {
  for (int i = 0; i < OptionCount; ++i) {
    Definition& definition = definitions[i];
    definition = {};
    definition.key = Options[i].key;
    definition.desc = Options[i].label;
    definition.info = Options[i].info;
    definition.values[0] = {"off", "Off"};
    definition.values[1] = {"on", "On"};
    definition.default_value = "off";
  }
  definitions[OptionCount] = {};
  return definitions;
}

bool option_on(const char* key) {
  retro_variable variable{key, nullptr};
  const retro_environment_t environment = frontend().environment;
  return environment && environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value &&
         std::strcmp(variable.value, "on") == 0;
}

}  // namespace

void declare_core_options(retro_environment_t environment) {
  unsigned version = 0;
  if (!environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version)) version = 0;
  if (version >= 2) {
    static retro_core_option_v2_definition definitions[OptionCount + 1];
    static retro_core_options_v2 options{nullptr, definitions_of(definitions)};
    // Its answer says only whether the frontend shows categories.
    environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &options);
    return;
  }
  if (version == 1) {
    static retro_core_option_definition definitions[OptionCount + 1];
    environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS, definitions_of(definitions));
    return;
  }
  static std::string values[OptionCount];
  static retro_variable variables[OptionCount + 1];
  for (int i = 0; i < OptionCount; ++i) {
    values[i] = std::string(Options[i].label) + " (next game); off|on";
    variables[i] = {Options[i].key, values[i].c_str()};
  }
  variables[OptionCount] = {nullptr, nullptr};
  environment(RETRO_ENVIRONMENT_SET_VARIABLES, variables);
}

CoreOptions read_core_options() {
  return {option_on(NoMonsterKey), option_on(DebugKey), option_on(ArrowsKey)};
}
