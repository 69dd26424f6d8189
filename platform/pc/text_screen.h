// Text mode 03h as the BIOS keeps it: 80 x 25 cells, each a character and
// its attribute (the colour of its background in the high four bits, of the
// character in the low four), and the cursor where the next one goes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int TextColumns = 80;
inline constexpr int TextRows = 25;
// Grey on black, as DOS writes; black on grey, for the host's own lines.
inline constexpr std::uint8_t GreyOnBlack = 0x07;
inline constexpr std::uint8_t WhiteOnBlack = 0x0f;
inline constexpr std::uint8_t BlackOnGrey = 0x70;

struct TextScreen {
  std::array<std::uint8_t, TextColumns * TextRows> characters{};
  std::array<std::uint8_t, TextColumns * TextRows> attributes{};
  int row = 0, column = 0;
};

// Blank, grey on black, the cursor at the top left: as a mode switch leaves it.
void clear_text_screen(TextScreen& screen);

// Text as DOS writes it to the console, through the BIOS teletype: carriage
// return and line feed move the cursor, the screen scrolls up when a line
// feed leaves the last row, and a full row wraps onto the next.
void write_teletype(TextScreen& screen, std::string_view text);

// Text put at a cell in its attribute, cut at the row's end; the cursor stays.
void write_at(TextScreen& screen, int row, int column, std::string_view text,
              std::uint8_t attribute);
