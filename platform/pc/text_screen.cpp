/*
 * Keeps a text screen as two parallel arrays, characters and attributes, indexed by row *
 * TextColumns + column. Teletype output moves the cursor and may scroll, while write_at touches
 * only the cells it is given.
 */
#include "platform/pc/text_screen.h"

#include <algorithm>

namespace {

void scroll_up(TextScreen& screen) {
  auto& c = screen.characters;
  auto& a = screen.attributes;
  // Copying forwards is right for this overlap, as each cell is read before it is overwritten.
  std::copy(c.begin() + TextColumns, c.end(), c.begin());
  std::copy(a.begin() + TextColumns, a.end(), a.begin());
  std::fill(c.end() - TextColumns, c.end(), ' ');
  std::fill(a.end() - TextColumns, a.end(), GreyOnBlack);
}

void line_feed(TextScreen& screen) {
  if (screen.row + 1 < TextRows)
    ++screen.row;
  else
    scroll_up(screen);
}

// A character where the cursor is, in the cell's own attribute, as the
// teletype writes it; the cursor moves on.
void put(TextScreen& screen, std::uint8_t character) {
  screen.characters[screen.row * TextColumns + screen.column] = character;
  // The wrap comes at once, so filling row 24, column 79 scrolls the screen before another
  // character arrives.
  if (++screen.column == TextColumns) {
    screen.column = 0;
    line_feed(screen);
  }
}

}  // namespace

void clear_text_screen(TextScreen& screen) {
  screen.characters.fill(' ');
  screen.attributes.fill(GreyOnBlack);
  screen.row = screen.column = 0;
}

void write_teletype(TextScreen& screen, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\r': screen.column = 0; break;
      case '\n': line_feed(screen); break;
      default: put(screen, static_cast<std::uint8_t>(c)); break;
    }
  }
}

void write_at(TextScreen& screen, int row, int column, std::string_view text,
              std::uint8_t attribute) {
  // At column 75 at most 5 characters fit; from column 80 on, count is not positive and nothing is
  // written.
  const int count = std::min(static_cast<int>(text.size()), TextColumns - column);
  for (int i = 0; i < count; ++i) {
    screen.characters[row * TextColumns + column + i] = static_cast<std::uint8_t>(text[i]);
    screen.attributes[row * TextColumns + column + i] = attribute;
  }
}
