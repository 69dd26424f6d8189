#include "game/frame_loop.h"

#include "palette/colours.h"
#include "palette/frame_palette.h"
#include "plasma/composite_frame.h"
#include "plasma/layer_offsets.h"
#include "platform/platform.h"

namespace {

bool game_has_ended(const WormState& worm) {
  return worm.last_key == EscKey || worm.game_over || stop_requested();
}

}  // namespace

void run_frame_loop(const GameOptions& options, const RingTable& table, ShadowBuffer& shadow,
                    MonsterBand& band, WormState& worm) {
  Screen& display = screen();
  while (!game_has_ended(worm)) {
    const int pixel = worm.y * ScreenWidth + worm.x;
    // Tested against the band this picture was drawn with, which the palette
    // has not painted white yet.
    if (is_deadly(shadow.pixels[pixel], band, options)) {
      worm.game_over = true;
      continue;
    }
    update_frame_palette(worm.frame_counter, options, band);
    display.pixels[pixel] = TrailColour;
    shadow.pixels[pixel] = TrailColour;
    worm.last_key = key_available() ? static_cast<std::uint8_t>(read_key()) : 0;
    steer(worm, worm.last_key);
    move_worm(worm);
    composite_frame(table, compute_layer_offsets(worm.frame_counter, options.nomonster), band.m[0],
                    display, shadow);
    // The timing bar: entry 0 shows only in the border, black while the game
    // waits for the beam and red while it works.
    if (options.debug) set_palette_entry(0, 0, 0, 0);
    wait_vertical_retrace();
    if (options.debug) set_palette_entry(0, 63, 0, 0);
    worm.frame_counter = next_frame(worm.frame_counter);
  }
}
