// A game started on a fresh PC: the keywords it is started with, and the keys
// of a kept game typed from its first frame.
#include <string>
#include <vector>

#include "platform/hosts/libretro/libretro_host.h"
#include "platform/machine/pc.h"
#include "platform/player/text/kept_game.h"

LibretroHost& libretro_host() {
  static LibretroHost host;
  return host;
}

bool start_libretro_game(LibretroHost& host) {
  host.game = Game{};
  host.playing = false;
  host.pad = PadSteering{};
  Pc& pc = restart_pc();
  if (host.watching)
    attach_key_script(pc.keyboard, host.script.data(), host.script.size(), KeysRead::ScriptAlone);

  const std::vector<std::string> words =
      keyword_arguments({.debug = host.options.debug, .nomonster = host.options.nomonster});
  std::vector<const char*> argv{"plasmaworm"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  host.playing = start_game(host.game, static_cast<int>(argv.size() - 1), argv.data());
  return host.playing;
}
