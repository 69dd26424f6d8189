// Text mode as the VGA draws it: 80 x 25 cells of 8 x 16 pixels, 640 x 400,
// each in the colours of its attribute, from the 16 of the text palette.
#pragma once

#include <cstdint>

#include "platform/hosts/desktop/cards/vga_font.h"
#include "platform/pc/text_screen.h"

inline constexpr int TextPictureWidth = TextColumns * GlyphWidth;
inline constexpr int TextPictureHeight = TextRows * GlyphHeight;

// The screen into out, 640 x 400 ARGB pixels, in the VGA's font.
void draw_text_picture(const TextScreen& screen, std::uint32_t* out);
