// A card in the game's window, shown as the monitor shows text mode: its
// 640 x 400 in the window's 4:3 picture area, black around it; and the
// player's answer to it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/hosts/desktop/cards/console_font.h"
#include "platform/hosts/desktop/cards/text_screen.h"
#include "platform/hosts/desktop/sdl/sdl_host.h"

struct CardPicture {
  SDL_Texture* texture = nullptr;
  std::vector<std::uint32_t> pixels;
  int drawn_width = 0, drawn_height = 0;  // the output it was last drawn into
};

enum class CardAnswer { Play, Quit };

// Shows the card until the player answers: Esc or closing the window quits;
// on the title card any other key plays, on the end card only Enter does.
// The window's own keys (F11, Ctrl+C) do their job meanwhile. The key that
// answers never reaches the game, nor do its repeats while it is held.
// Without a font the card is plain, and the window's title says what it would.
CardAnswer wait_on_card(SdlHost& host, CardPicture& picture, const TextScreen& card,
                        const ConsoleFont* font, bool any_key_plays);

void release_card_picture(CardPicture& picture);
