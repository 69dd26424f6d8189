#include "platform/hosts/desktop/cards/card_window.h"

#include <utility>

#include "platform/hosts/desktop/cards/cards.h"
#include "platform/hosts/desktop/cards/text_picture.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/monitor/picture_layout.h"

namespace {

constexpr std::uint8_t EscCode = 27, EnterCode = 13;
// How long the card waits for an event before it looks again: a key comes
// on the host's own X connection, which does not wake SDL's wait.
constexpr int LookAgainMs = 50;

// Drawn again only when it must be: a card stands still, and costs nothing
// while it waits.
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

bool prepare_card(CardPicture& picture, SDL_Renderer* renderer, const TextScreen& card,
                  const ConsoleFont* font) {
  if (!picture.texture) {
    picture.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          TextPictureWidth, TextPictureHeight);
    if (!picture.texture) return false;
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  }
  picture.drawn_width = picture.drawn_height = 0;
  picture.pixels.resize(static_cast<std::size_t>(TextPictureWidth) * TextPictureHeight);
  draw_text_picture(card, font, picture.pixels.data());
  return SDL_UpdateTexture(picture.texture, nullptr, picture.pixels.data(),
                           TextPictureWidth * sizeof(std::uint32_t)) == 0;
}

}  // namespace

CardAnswer wait_on_card(SdlHost& host, CardPicture& picture, const TextScreen& card,
                        const ConsoleFont* font, bool any_key_plays) {
  const bool shown = prepare_card(picture, host.renderer, card, font);
  // The title says what a plain card would, and nothing of the game before.
  host.title.shown = font ? "plasmaworm" : any_key_plays ? PlainTitleCard : PlainEndCard;
  SDL_SetWindowTitle(host.window, host.title.shown.c_str());
  // The card's keys go into a buffer of their own, and the game's is left
  // as it was.
  PlayerKeyboard game_keys = std::exchange(host.keys, PlayerKeyboard{});
  CardAnswer answer = CardAnswer::Quit;
  for (;;) {
    pump_events(host);
    if (x11_window_gone()) host.stop = true;
    if (host.stop || !host.window) break;
    if (code_waiting(host.keys.buffer)) {
      const std::uint8_t code = take_code(host.keys.buffer);
      if (code == EscCode) break;
      if (any_key_plays || code == EnterCode) {
        answer = CardAnswer::Play;
        // Still held, its repeats are not typed either.
        if (SDL_GetKeyboardState(nullptr)[host.last_key]) host.swallowed_key = host.last_key;
        break;
      }
      continue;
    }
    if (shown) draw_card(picture, host.renderer, host.settings.scaling, host.exposed);
    host.exposed = false;
    SDL_WaitEventTimeout(nullptr, LookAgainMs);
  }
  host.keys = std::move(game_keys);
  return answer;
}

void release_card_picture(CardPicture& picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  picture.texture = nullptr;
}
