/*
 * Folds window events into two independent flags, so a window counts as inactive while either says
 * so.
 */
#include "platform/hosts/desktop/comforts/focus.h"

void note_focus(FocusState& focus, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focus.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focus.focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: focus.minimised = true; break;
    // Maximising a minimised window also brings it back.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: focus.minimised = false; break;
    default: break;
  }
}

bool inactive(const FocusState& focus) { return !focus.focused || focus.minimised; }
