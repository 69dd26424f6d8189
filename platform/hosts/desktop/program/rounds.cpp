#include "platform/hosts/desktop/program/rounds.h"

#include <utility>

#include "platform/hosts/desktop/cards/card_picture.h"
#include "platform/hosts/desktop/cards/cards.h"
#include "platform/hosts/desktop/cards/text_picture.h"
#include "platform/hosts/desktop/x11/x11_display.h"
#include "platform/machine/pc.h"

namespace {

constexpr std::uint8_t EscCode = 27, EnterCode = 13;
// How long the card waits for an event before it looks again: a key comes
// on the host's own X connection, which does not wake SDL's wait.
constexpr int LookAgainMs = 50;

enum class CardAnswer { Play, Quit };

// Shows the card until the player answers: Esc or closing the window quits;
// on the title card any other key plays, on the end card only Enter does.
// The window's own keys (F11, Ctrl+C) do their job meanwhile. The key that
// answers never reaches the game, nor do its repeats while it is held.
// A card the renderer cannot take stays black, and the window's title says
// what it would.
CardAnswer wait_on_card(DesktopHost& host, CardPicture& picture, const TextScreen& card,
                        bool any_key_plays) {
  const bool shown = prepare_card(picture, host.renderer, card);
  // The title says nothing of the game before.
  host.title.shown = shown ? "plasmaworm" : any_key_plays ? PlainTitleCard : PlainEndCard;
  SDL_SetWindowTitle(host.window, host.title.shown.c_str());
  // The card's keys go into a keyboard of their own, and the game's is left
  // as it was.
  Pc& pc = the_pc();
  PcKeyboard game_keys = std::exchange(pc.keyboard, PcKeyboard{});
  CardAnswer answer = CardAnswer::Quit;
  for (;;) {
    pump_events(host);
    if (x11_window_gone()) pc.stop = true;
    if (pc.stop || !host.window) break;
    if (keys_waiting(pc.keyboard) > 0) {
      const std::uint8_t code = take_key(pc.keyboard);
      if (code == EscCode) break;
      if (any_key_plays || code == EnterCode) {
        answer = CardAnswer::Play;
        // Still held, its repeats are not typed either.
        if (SDL_GetKeyboardState(nullptr)[host.last_key]) host.swallowed_key = host.last_key;
        break;
      }
      continue;
    }
    // F12 takes the card as it is drawn; F9 has no game to record, and the
    // title says so too.
    if (host.captures.recording_toggle_asked)
      SDL_SetWindowTitle(host.window, "plasmaworm (no game to record on the card)");
    capture_card(host.captures, {TextPictureWidth, TextPictureHeight, picture.pixels},
                 host.settings);
    if (shown) draw_card(picture, host.renderer, host.settings.scaling, host.exposed);
    host.exposed = false;
    SDL_WaitEventTimeout(nullptr, LookAgainMs);
  }
  pc.keyboard = std::move(game_keys);
  return answer;
}

// What the host did for the game before is not carried into the next: its
// PC, a pause, a screenshot asked for on a card.
void start_round(DesktopHost& host) {
  restart_pc();
  host.paused = false;
  stop_captures(host.captures);
}

}  // namespace

CardRounds play_between_cards(DesktopHost& host, GameProgram game, int argc,
                              const char* const argv[]) {
  host.keeps_window = true;
  open_game_window();
  CardPicture picture;
  CardRounds rounds;
  CardAnswer answer = wait_on_card(host, picture, title_card(), true);
  while (answer == CardAnswer::Play) {
    start_round(host);
    rounds.status = game(argc, argv);
    ++rounds.games;
    // A recording ends with its game.
    stop_captures(host.captures);
    if (rounds.status != 0) break;
    answer = wait_on_card(host, picture, end_card(the_pc().text), false);
  }
  release_card_picture(picture);
  close_game_window();
  host.keeps_window = false;
  return rounds;
}
