// SDL's key events as the keys DOS knows, with the modifiers that matter.
#pragma once

#include <SDL.h>

#include "platform/pc/dos_keys.h"

HostKeyPress sdl_key_press(const SDL_KeyboardEvent& event);
