#include "platform/hosts/desktop/cards/rounds.h"

#include <cstdio>
#include <string>

#include "platform/hosts/desktop/cards/card_window.h"
#include "platform/hosts/desktop/cards/cards.h"

namespace {

// What the host did for the game before is not carried into the next: its
// keys, a pause, a screenshot asked for on a card.
void start_round(SdlHost& host) {
  host.keys = {};
  host.paused = false;
  stop_captures(host.captures);
}

}  // namespace

CardRounds play_between_cards(SdlHost& host, GameProgram game, int argc, const char* const argv[]) {
  ConsoleFont font;
  std::string error;
  const bool have_font = load_console_font(host.console_font, font, error);
  if (!have_font) std::fprintf(stderr, "plasmaworm: the cards are plain: %s\n", error.c_str());
  const ConsoleFont* drawn_in = have_font ? &font : nullptr;

  host.keeps_window = true;
  open_game_video();
  CardPicture picture;
  CardRounds rounds;
  CardAnswer answer = wait_on_card(host, picture, title_card(), drawn_in, true);
  while (answer == CardAnswer::Play) {
    start_round(host);
    rounds.status = game(argc, argv);
    ++rounds.games;
    // A recording ends with its game.
    stop_captures(host.captures);
    if (rounds.status != 0) break;
    answer = wait_on_card(host, picture, end_card(host.text), drawn_in, false);
  }
  release_card_picture(picture);
  close_game_video();
  host.keeps_window = false;
  return rounds;
}
