// The VGA's 8 x 16 text font, compiled into the program, so that the cards
// are drawn in it on every machine, whatever fonts it has: the glyphs of
// ASCII from Debian's VGA console font (vga_font_glyphs.cpp, made by
// scripts/make-vga-font).
#pragma once

#include <cstdint>

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 16;

// 16 rows a glyph, the top one first, the leftmost pixel the high bit.
extern const std::uint8_t AsciiGlyphs[128][GlyphHeight];

// The rows of the glyph a character byte is drawn with: text mode shows the
// bytes outside ASCII, which the game never writes, as blanks.
inline const std::uint8_t* glyph_rows(std::uint8_t character) {
  return AsciiGlyphs[character < 128 ? character : ' '];
}
