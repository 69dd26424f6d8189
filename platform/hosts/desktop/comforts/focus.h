// Whether the player is at the window: with pause_when_inactive the game
// holds in its retrace wait while the window has lost focus or is minimised.
#pragma once

#include <SDL.h>

struct FocusState {
  bool focused = true;  // until the window loses focus, as it first gets it
  bool minimised = false;
};

void note_focus(FocusState& focus, const SDL_WindowEvent& event);

bool inactive(const FocusState& focus);
