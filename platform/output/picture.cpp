/*
 * Renders a screen and its DAC into an ARGB picture by filling a temporary VgaState and running
 * the window's scaler over it.
 */
#include "platform/output/picture.h"

#include <memory>

#include "platform/monitor/picture_scaler.h"
#include "platform/pc/vga_state.h"

Picture picture_of_screen(const Screen& screen, const Dac& dac, int scale, bool aspect) {
  auto vga = std::make_unique<VgaState>();
  vga->screen = screen;
  for (int i = 0; i < 256; ++i)
    load_dac_entry(*vga, static_cast<std::uint8_t>(i), dac[i][0], dac[i][1], dac[i][2]);
  Picture picture;
  picture.width = ScreenWidth * scale;
  picture.height = (aspect ? 240 : ScreenHeight) * scale;
  picture.argb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // The scaler must be sized first, then given the VGA rows, before any output row is written. At
  // scale 2 with aspect it makes 640 x 480.
  PictureScaler scaler;
  size_picture_scaler(scaler, picture.width, picture.height);
  scale_picture_rows(scaler, *vga);
  for (int y = 0; y < picture.height; ++y) {
    write_picture_row(scaler, y, picture.argb.data() + static_cast<std::size_t>(y) * picture.width);
  }
  return picture;
}
