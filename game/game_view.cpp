/*
 * Keeps one borrowed pointer, so a published view must outlive its use by readers.
 */
#include "game/game_view.h"

namespace {

const GameView* current = nullptr;

}  // namespace

const GameView* game_in_progress() { return current; }

void publish_game_view(const GameView* view) { current = view; }
