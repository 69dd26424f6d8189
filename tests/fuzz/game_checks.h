// What must hold in every game, whatever it was given.
#pragma once

#include <cstdlib>
#include <cstring>

#include "palette/colours.h"
#include "tests/credit_line.h"
#include "tools/replay/replay.h"

// After every frame: the wall holds in both buffers, the Screen shows what the
// shadow holds, and the shadow holds only what the game writes (0 before the
// first frame, 3-252 from the plasma, 252-255 from the band, trail, wall).
inline void check_every_frame(const Game& game) {
  const std::uint8_t* shadow = game.shadow->pixels;
  const std::uint8_t* shown = screen().pixels;
  if (std::memcmp(shown, shadow, ScreenSize) != 0) std::abort();
  if (std::memchr(shadow, 1, ScreenSize) || std::memchr(shadow, 2, ScreenSize)) std::abort();
  for (int x = 0; x < ScreenWidth; ++x) {
    if (shadow[x] != WallColour || shadow[(ScreenHeight - 1) * ScreenWidth + x] != WallColour) std::abort();
  }
  for (int y = 0; y < ScreenHeight; ++y) {
    if (shadow[y * ScreenWidth] != WallColour || shadow[y * ScreenWidth + ScreenWidth - 1] != WallColour) std::abort();
  }
}

// The game ended in order: its picture was taken, the credit line printed
// once, status 0.
inline void check_game_end(const ReplayResult& result) {
  if (!result.final_frame) std::abort();
  if (result.output != Credit) std::abort();
  if (result.exit_status != 0) std::abort();
}
