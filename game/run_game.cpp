#include "game/run_game.h"

#include <cstdio>
#include <memory>
#include <new>

#include "game/frame_loop.h"
#include "game/game_view.h"
#include "game/wall.h"
#include "palette/base_palette.h"
#include "platform/platform.h"

namespace {

constexpr const char* CreditLine = "\nThis plasma was made by Morlu / VKD\n\n";

// Without its buffers the game cannot start: say so, before the display has
// been touched, and fail rather than report a game that never ran.
int refuse_to_start(const char* what) {
  std::fprintf(stderr, "plasmaworm: out of memory: cannot obtain the %s\n", what);
  return 1;
}

}  // namespace

int run_game(int argc, const char* const argv[]) {
  MonsterBand band = InitialBand;
  GameOptions options;
  std::unique_ptr<RingTable> table(new (std::nothrow) RingTable);
  if (!table) return refuse_to_start("ring table (256,000 bytes)");
  std::unique_ptr<ShadowBuffer> shadow(new (std::nothrow) ShadowBuffer());  // zeroed
  if (!shadow) return refuse_to_start("shadow buffer (64,000 bytes)");

  read_keywords(options, argc, argv);
  // Built in text mode, before the switch: the player waits at the prompt.
  build_ring_table(*table);
  set_video_mode(GraphicsMode);
  draw_base_palette(options, band);
  draw_wall(screen(), *shadow);
  WormState worm;

  const GameView view{&options, table.get(), shadow.get(), &band, &worm};
  publish_game_view(&view);
  run_frame_loop(options, *table, *shadow, band, worm);
  set_video_mode(TextMode);
  print_text(CreditLine);
  publish_game_view(nullptr);

  table.reset();
  shadow.reset();
  return 0;
}
