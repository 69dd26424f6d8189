// The text screen the cards show: the console's text as the BIOS teletype
// puts it into text mode's cells, and the PSF font it is drawn in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/hosts/desktop/cards/console_font.h"
#include "platform/pc/text_screen.h"
#include "tests/credit_line.h"
#include "tests/test_files.h"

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

// A PSF 1 font of 256 glyphs, glyph n all rows n, with a Unicode table that
// gives each glyph the code points in table[n], when one is given.
std::string psf_font(const std::vector<std::vector<int>>& table) {
  std::string font = {'\x36', '\x04', table.empty() ? '\x00' : '\x02', '\x10'};
  for (int glyph = 0; glyph < 256; ++glyph) font += std::string(16, static_cast<char>(glyph));
  for (std::size_t glyph = 0; glyph < table.size(); ++glyph) {
    for (const int code : table[glyph])
      font += {static_cast<char>(code & 255), static_cast<char>(code >> 8)};
    font += "\xff\xff";
  }
  return font;
}

TEST(ConsoleFont, ReadsAPsfFontByItsUnicodeTableAndRefusesWhatIsNone) {
  const std::string dir = make_test_folder("console_font_test");
  ASSERT_FALSE(dir.empty());
  // Glyph 200 is 'A', with a sequence after FFFEh that must not count;
  // glyph 201 is 'A' too, but the first glyph found is kept.
  std::vector<std::vector<int>> table(256);
  table[200] = {0x41, 0xfffe, 0x42, 0x301};
  table[201] = {0x41};
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    int glyph_of_a, glyph_of_b;
  };
  for (const Case& c :
       {Case{"a font with a Unicode table", psf_font(table), true, 200, 'B'},
        Case{"a font without one", psf_font({}), true, 'A', 'B'},
        Case{"glyphs cut short", psf_font({}).substr(0, 1000), false, 0, 0},
        Case{"8 x 14 glyphs", "\x36\x04\x00\x0e" + std::string(3584, '\0'), false, 0, 0},
        Case{"no font at all", "plasmaworm", false, 0, 0}}) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/font.psf";
    write_file(path, c.bytes);
    ConsoleFont font;
    std::string error;
    ASSERT_EQ(load_console_font(path, font, error), c.read) << error;
    if (!c.read) {
      EXPECT_EQ(error, path + " is not an 8 x 16 PSF font");
      continue;
    }
    EXPECT_EQ(glyph_rows(font, 'A')[0], c.glyph_of_a);
    EXPECT_EQ(glyph_rows(font, 'B')[15], c.glyph_of_b);
    // Bytes outside ASCII are blanks.
    EXPECT_EQ(glyph_rows(font, 0xb0), glyph_rows(font, ' '));
  }
  ConsoleFont font;
  std::string error;
  EXPECT_FALSE(load_console_font(dir + "/missing.psf.gz", font, error));
  EXPECT_EQ(error, "cannot read " + dir + "/missing.psf.gz: No such file or directory");
  std::filesystem::remove_all(dir);
}

}  // namespace
