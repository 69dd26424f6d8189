/*
 * Draws a text screen into pixels once, uploads them to a texture, and copies that texture to the
 * window whenever a redraw is due. prepare_card must succeed before draw_card has anything to
 * show; the CardPicture carries the texture and the last drawn size between them.
 */
#include "platform/hosts/desktop/cards/card_picture.h"

#include "platform/hosts/desktop/cards/text_picture.h"

void draw_card(CardPicture& picture, SDL_Renderer* renderer, PictureScaling scaling, bool exposed) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (!exposed && width == picture.drawn_width && height == picture.drawn_height) return;
  picture.drawn_width = width;
  picture.drawn_height = height;
  const Rect place = layout_picture(width, height, scaling).picture;
  const SDL_Rect to{place.x, place.y, place.w, place.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, picture.texture, nullptr, &to);
  SDL_RenderPresent(renderer);
}

bool prepare_card(CardPicture& picture, SDL_Renderer* renderer, const TextScreen& card) {
  if (!picture.texture) {
    picture.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          TextPictureWidth, TextPictureHeight);
    if (!picture.texture) return false;
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  }
  // No real output is 0 x 0, so the next draw_card sees a changed size and shows the new card even
  // when nothing was exposed.
  picture.drawn_width = picture.drawn_height = 0;
  picture.pixels.resize(static_cast<std::size_t>(TextPictureWidth) * TextPictureHeight);
  draw_text_picture(card, picture.pixels.data());
  // The pitch is in bytes: 640 pixels of 4 bytes make 2560 a row.
  return SDL_UpdateTexture(picture.texture, nullptr, picture.pixels.data(),
                           TextPictureWidth * sizeof(std::uint32_t)) == 0;
}

void release_card_picture(CardPicture& picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  picture.texture = nullptr;
}
