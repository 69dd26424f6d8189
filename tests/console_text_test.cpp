// The text screen the cards show: the console's text as the BIOS teletype
// puts it into text mode's cells, and the picture the VGA draws of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hosts/desktop/cards/text_picture.h"
#include "platform/pc/text_screen.h"
#include "tests/credit_line.h"
#include "tests/vga_glyphs.h"

namespace {

std::string row_text(const TextScreen& screen, int row) {
  std::string text(screen.characters.begin() + row * TextColumns,
                   screen.characters.begin() + (row + 1) * TextColumns);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(TextScreen, TheTeletypePutsTheConsolesTextWhereThePcWould) {
  struct Case {
    const char* what;
    std::string text;
    std::string top_line;
    int row;  // where the last line shows
    std::string last_line;
    int cursor_row, cursor_column;
  };
  std::string lines, long_line(TextColumns + 3, 'x');
  for (int i = 0; i < TextRows + 2; ++i) lines += "line " + std::to_string(i) + "\r\n";
  for (const Case& c : {
           Case{"the credit line", Credit, "", 1, "This plasma was made by Morlu / VKD", 3, 0},
           // 27 lines: the first three scrolled off the top, and the last row
           // left blank for the cursor.
           Case{"more lines than rows", lines, "line 3", TextRows - 2, "line 26", TextRows - 1, 0},
           Case{"a line longer than a row", long_line, long_line.substr(0, TextColumns), 1, "xxx",
                1, 3},
           Case{"a carriage return alone", "abc\rd", "dbc", 0, "dbc", 0, 1},
       }) {
    SCOPED_TRACE(c.what);
    TextScreen screen;
    clear_text_screen(screen);
    write_teletype(screen, c.text);
    EXPECT_EQ(row_text(screen, c.row), c.last_line);
    EXPECT_EQ(screen.row, c.cursor_row);
    EXPECT_EQ(screen.column, c.cursor_column);
    EXPECT_EQ(row_text(screen, 0), c.top_line);
    for (const std::uint8_t attribute : screen.attributes) ASSERT_EQ(attribute, GreyOnBlack);
  }
}

// Each cell is its glyph's 8 x 16 pixels at its place in the 640 x 400
// picture, in its attribute's colours as mode 03h loads the DAC: grey 2Ah
// (AAh on the 8-bit screen) and white 3Fh, on black, or black on grey.
TEST(TextPicture, DrawsEachCellInTheVgasGlyphAndItsAttributesColours) {
  constexpr std::uint32_t Black = 0xff000000, Grey = 0xffaaaaaa, White = 0xffffffff;
  struct Case {
    const char* what;
    int row, column;
    std::uint8_t character, attribute;
    const vga_glyphs::Picture& glyph;
    std::uint32_t ink, paper;
  };
  const Case cases[] = {
      {"a capital at the top left", 0, 0, 'A', GreyOnBlack, vga_glyphs::A, Grey, Black},
      {"a descender", 1, 7, 'g', WhiteOnBlack, vga_glyphs::g, White, Black},
      {"the host's line, black on grey", 24, 1, 'M', BlackOnGrey, vga_glyphs::M, Black, Grey},
      {"the last cell", 24, 79, '/', GreyOnBlack, vga_glyphs::Slash, Grey, Black},
      {"a byte outside ASCII, blank", 12, 40, 0xb0, WhiteOnBlack, vga_glyphs::Blank, White, Black},
  };
  TextScreen screen;
  clear_text_screen(screen);
  for (const Case& c : cases) {
    screen.characters[c.row * TextColumns + c.column] = c.character;
    screen.attributes[c.row * TextColumns + c.column] = c.attribute;
  }
  std::vector<std::uint32_t> picture(TextPictureWidth * TextPictureHeight, 0);
  draw_text_picture(screen, picture.data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int y = 0; y < GlyphHeight; ++y) {
      std::string drawn;
      for (int x = 0; x < GlyphWidth; ++x) {
        const std::uint32_t pixel =
            picture[(c.row * GlyphHeight + y) * TextPictureWidth + c.column * GlyphWidth + x];
        EXPECT_TRUE(pixel == c.ink || pixel == c.paper) << std::hex << pixel;
        drawn += pixel == c.ink && c.ink != c.paper ? '#' : '.';
      }
      EXPECT_EQ(drawn, c.glyph[y]) << "row " << y;
    }
  }
  // The cells around them: blank, grey on black's black.
  EXPECT_EQ(picture[GlyphWidth], Black);
  EXPECT_EQ(picture[(2 * GlyphHeight + 5) * TextPictureWidth + 7 * GlyphWidth + 3], Black);
}

}  // namespace
