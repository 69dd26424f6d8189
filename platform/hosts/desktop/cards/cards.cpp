/*
 * Composes the cards as text screens, without drawing them. The title card starts from a cleared
 * screen with fixed rows; the end card is a copy of the game's last screen with just its bottom
 * row covered.
 */
#include "platform/hosts/desktop/cards/cards.h"

#include <string_view>

namespace {

// An odd column left over falls on the right: 19 characters start at column 30 and leave 31 after
// them. The text must be no wider than the row.
void centred(TextScreen& screen, int row, std::string_view text, std::uint8_t attribute) {
  write_at(screen, row, (TextColumns - static_cast<int>(text.size())) / 2, text, attribute);
}

// The keys, their names lined up in a column a little left of the middle.
constexpr int KeysColumn = 17;
constexpr int WhatColumn = KeysColumn + 12;
constexpr std::string_view Keys[][2] = {
    {"8 4 6 2", "steer up, left, right, down"},
    {"", "(main row, or keypad with NumLock on)"},
    {"Esc", "end the game"},
    {"F11", "fullscreen on and off"},
    {"F12", "screenshot"},
    {"F9", "start or stop a recording"},
    {"Pause", "hold the game; any key goes on"},
};

}  // namespace

TextScreen title_card() {
  TextScreen card;
  clear_text_screen(card);
  centred(card, 4, "P L A S M A W O R M", WhiteOnBlack);
  centred(card, 7, "press a key to start", WhiteOnBlack);
  // The seven entries fill rows 10 to 16; a tenth would land on row 19 and be written over below.
  int row = 10;
  for (const auto& [key, what] : Keys) {
    write_at(card, row, KeysColumn, key, WhiteOnBlack);
    write_at(card, row++, WhatColumn, what, GreyOnBlack);
  }
  centred(card, 19, "Keep clear of the wall, of your trail and of the white band.", GreyOnBlack);
  return card;
}

TextScreen end_card(const TextScreen& left) {
  TextScreen card = left;
  constexpr std::string_view Blank(
      "                                                                                ");
  // The whole row is blanked first, so nothing of the game's shows around the shorter message.
  write_at(card, TextRows - 1, 0, Blank, BlackOnGrey);
  write_at(card, TextRows - 1, 1, "Enter plays again   Esc quits", BlackOnGrey);
  return card;
}
