#include "palette/colours.h"
#include "plasma/composite_kernels.h"
#include "plasma/interior.h"

namespace {

// Trail-pixel rule: with a = sum - m0 taken as a signed byte, the trail is
// rewritten only where a - 4 is negative too, i.e. a is 0-3. Then 252 and 253
// turn it back into plasma, 254 keeps it trail, and 255 makes it wall until
// the next frame redraws it.
void apply_band_to_trail(std::uint8_t sum, std::uint8_t m0, std::uint8_t& screen_pixel,
                         std::uint8_t& shadow_pixel) {
  const auto a = static_cast<std::uint8_t>(sum - m0);
  if (a >= 128) return;
  const auto b = static_cast<std::uint8_t>(a - 4);
  if (b < 128) return;
  screen_pixel = b;
  shadow_pixel = b;
}

}  // namespace

// Kept one pixel at a time, as the rule reads, so that it stays the measure
// the wide kernels are held to.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void composite_frame_scalar(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                            Screen& screen, ShadowBuffer& shadow) {
  const std::uint8_t* layer0 = table.entries + offsets.offset[0];
  const std::uint8_t* layer1 = table.entries + offsets.offset[1];
  const std::uint8_t* layer2 = table.entries + offsets.offset[2];
  for (int row = 0; row < InteriorHeight; ++row) {
    const int table_row = row * RingTableWidth;
    const int pixel_row = InteriorStart + row * ScreenWidth;
#if defined(__clang__)
#pragma clang loop vectorize(disable)
#endif
    for (int column = 0; column < InteriorWidth; ++column) {
      const int t = table_row + column;
      const int p = pixel_row + column;
      // Entries are 1-84, so the byte sum is 3-252 and never a reserved colour.
      const auto sum = static_cast<std::uint8_t>(layer0[t] + layer1[t] + layer2[t]);
      if (shadow.pixels[p] == TrailColour) {
        apply_band_to_trail(sum, m0, screen.pixels[p], shadow.pixels[p]);
      } else {
        screen.pixels[p] = sum;
        shadow.pixels[p] = sum;
      }
    }
  }
}
