// The VGA's picture on an SDL renderer, which scales it, so that the game's
// own thread does no more each frame in a large window than in a small one.
// The picture goes up enlarged by whole pixels, at most twice each way, and
// the renderer scales that smoothly into its place: sharp without
// shimmering, as a crisp port of a DOS game shows it. A renderer that draws
// on the CPU, where every texel costs, is given the picture as it is, as a
// classic port gives it. Where the place is a whole-number multiple of
// 320 x 200 the picture goes up as it is and is scaled without smoothing,
// every pixel exact; with integer scaling too, each VGA row drawn over the
// whole screen rows the layout gives it. The border's scanlines go up as a
// texture one pixel wide, stretched around the picture.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/monitor/monitor.h"

struct SdlPicture {
  std::uint32_t through_dac[ScreenSize];  // the Screen as the DAC shows it
  SDL_Texture* picture = nullptr;         // 320 x 200 times the prescale
  SDL_Texture* border = nullptr;          // 1 x BorderLines
  int prescale_x = 0, prescale_y = 0;
  int most_prescale = 0;  // 1 or 2 by renderer; 0 until it is known
  bool smooth = false;
};

// Draws the monitor's picture of the coming retrace into the renderer's whole
// output, black around the monitor, and presents it.
void present_sdl_picture(SdlPicture& shown, SDL_Renderer* renderer, Monitor& monitor);

// Draws and presents one black picture, as the window opens: a renderer that
// readies its drawing when first asked to draw (Mesa compiles it) would
// otherwise take that time out of the game's first frames, and miss a
// retrace there.
void prime_sdl_picture(SdlPicture& shown, SDL_Renderer* renderer, Monitor& monitor);

// Draws the picture last presented again, into the output as it now is: for
// a window the system asks to repaint while the game waits.
void redraw_sdl_picture(const SdlPicture& shown, SDL_Renderer* renderer, Monitor& monitor);

// Lets go of the textures.
void release_sdl_picture(SdlPicture& shown);
