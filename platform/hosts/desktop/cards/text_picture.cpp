#include "platform/hosts/desktop/cards/text_picture.h"

#include "platform/pc/dac_colours.h"

namespace {

// The VGA's 16 text colours, as mode 03h loads the DAC: each of red, green
// and blue off, two thirds or, with the intensity bit, a third more; brown
// where dark yellow would be.
constexpr std::uint32_t text_colour(int index) {
  const int low = index & 8 ? 21 : 0;
  const int red = (index & 4 ? 42 : 0) + low, blue = (index & 1 ? 42 : 0) + low;
  const int green = (index & 2 ? (index == 6 ? 21 : 42) : 0) + low;
  return dac_to_argb(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                     static_cast<std::uint8_t>(blue));
}

}  // namespace

void draw_text_picture(const TextScreen& screen, std::uint32_t* out) {
  for (int cell = 0; cell < TextColumns * TextRows; ++cell) {
    const std::uint8_t attribute = screen.attributes[cell];
    const std::uint32_t ink = text_colour(attribute & 15), paper = text_colour(attribute >> 4);
    const std::uint8_t* rows = glyph_rows(screen.characters[cell]);
    std::uint32_t* corner = out + (cell / TextColumns) * GlyphHeight * TextPictureWidth +
                            (cell % TextColumns) * GlyphWidth;
    for (int y = 0; y < GlyphHeight; ++y) {
      const std::uint8_t bits = rows[y];
      for (int x = 0; x < GlyphWidth; ++x)
        corner[y * TextPictureWidth + x] = bits & (0x80 >> x) ? ink : paper;
    }
  }
}
