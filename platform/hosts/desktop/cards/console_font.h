// The VGA's 8 x 16 text font, as Debian's console fonts hold one: a PSF
// (version 1) file, gzipped or not, read when the cards are first shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 16;

// The font the text screen is drawn in: Debian's VGA font for the Latin,
// Greek and Cyrillic scripts and the PC's line drawing (console-setup-linux).
inline constexpr const char* DefaultConsoleFont = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";

struct ConsoleFont {
  // 16 bytes a glyph, its top row first, the leftmost pixel the high bit.
  std::vector<std::uint8_t> glyphs;
  // The glyph of each ASCII character: by the font's Unicode table where it
  // has one, else the glyph of the same number.
  std::array<std::uint16_t, 128> ascii{};
};

// False, with why in error, when the file cannot be read or is no 8 x 16
// PSF font.
bool load_console_font(const std::string& path, ConsoleFont& font, std::string& error);

// The rows of the glyph a character byte is drawn with: text mode shows the
// bytes outside ASCII, which the game never writes, as blanks.
const std::uint8_t* glyph_rows(const ConsoleFont& font, std::uint8_t character);
