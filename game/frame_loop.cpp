#include "game/frame_loop.h"

#include "game/frame_counter.h"
#include "palette/colours.h"
#include "palette/frame_palette.h"
#include "plasma/composite_frame.h"
#include "plasma/layer_offsets.h"
#include "platform/platform.h"

bool play_frame(Game& game) {
  WormState& worm = game.worm;
  if (worm.last_key == EscKey || worm.game_over) return false;
  Screen& display = screen();
  ShadowBuffer& shadow = *game.shadow;
  const int pixel = worm.y * ScreenWidth + worm.x;
  // Tested against the band this picture was drawn with, which the palette
  // has not painted white yet.
  if (is_deadly(shadow.pixels[pixel], game.band, game.options)) {
    worm.game_over = true;
    return false;
  }
  update_frame_palette(worm.frame_counter, game.options.nomonster, game.band);
  advance_monster_band(game.band, worm.frame_counter, game.options.nomonster);
  display.pixels[pixel] = TrailColour;
  shadow.pixels[pixel] = TrailColour;
  worm.last_key = key_available() ? static_cast<std::uint8_t>(read_key()) : 0;
  steer(worm, worm.last_key);
  move_worm(worm);
  composite_frame(*game.table, compute_layer_offsets(worm.frame_counter, game.options.nomonster),
                  game.band.indices[0], display, shadow);
  // The timing bar: entry 0 shows only in the border, black while the game
  // waits for the beam and red while it works.
  if (game.options.debug) set_palette_entry(0, 0, 0, 0);
  wait_vertical_retrace();
  if (game.options.debug) set_palette_entry(0, 63, 0, 0);
  worm.frame_counter = next_frame(worm.frame_counter);
  return true;
}

void run_frame_loop(Game& game) {
  while (!stop_requested() && play_frame(game)) {
  }
}
