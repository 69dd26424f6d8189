/*
 * Writes the border to screen and shadow alike, because the collision test reads only the shadow.
 */
#include "game/wall.h"

#include "palette/colours.h"

void draw_wall(Screen& screen, ShadowBuffer& shadow) {
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (x == 0 || x == ScreenWidth - 1 || y == 0 || y == ScreenHeight - 1) {
        const int index = y * ScreenWidth + x;
        screen.pixels[index] = WallColour;
        shadow.pixels[index] = WallColour;
      }
    }
  }
}
