#include "game/game.h"

#include <cstdio>
#include <new>

#include "game/wall.h"
#include "palette/base_palette.h"
#include "platform/platform.h"

namespace {

constexpr const char* CreditLine = "\nThis plasma was made by Morlu / VKD\n\n";

// Without its buffers the game cannot start: say so, before the display has
// been touched, and fail rather than report a game that never ran.
bool refuse_to_start(const char* what) {
  std::fprintf(stderr, "plasmaworm: out of memory: cannot obtain the %s\n", what);
  return false;
}

}  // namespace

bool start_game(Game& game, int argc, const char* const argv[]) {
  game.table.reset(new (std::nothrow) RingTable);
  if (!game.table) return refuse_to_start("ring table (256,000 bytes)");
  game.shadow.reset(new (std::nothrow) ShadowBuffer());  // zeroed
  if (!game.shadow) return refuse_to_start("shadow buffer (64,000 bytes)");

  read_keywords(game.options, argc, argv);
  // Built in text mode, before the switch: the player waits at the prompt.
  build_ring_table(*game.table);
  set_video_mode(GraphicsMode);
  draw_base_palette(game.options.nomonster, game.band);
  draw_wall(screen(), *game.shadow);
  return true;
}

void end_game(Game& game) {
  set_video_mode(TextMode);
  print_text(CreditLine);
  game.table.reset();
  game.shadow.reset();
}
