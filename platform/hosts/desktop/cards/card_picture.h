// A card in the game's window, shown as the monitor shows text mode: its
// 640 x 400 in the window's 4:3 picture area, black around it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/monitor/picture_layout.h"
#include "platform/pc/text_screen.h"

struct CardPicture {
  SDL_Texture* texture = nullptr;
  std::vector<std::uint32_t> pixels;
  int drawn_width = 0, drawn_height = 0;  // the output it was last drawn into
};

// The card's picture; false when the renderer cannot take it.
bool prepare_card(CardPicture& picture, SDL_Renderer* renderer, const TextScreen& card);

// Draws the card into the renderer's output, only when it must: a card
// stands still, and costs nothing while it waits, until the output's size
// changes or the window system asks for the picture again.
void draw_card(CardPicture& picture, SDL_Renderer* renderer, PictureScaling scaling, bool exposed);

void release_card_picture(CardPicture& picture);
