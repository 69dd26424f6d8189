// SDL's key events as the keys DOS knows, with the modifiers that matter.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/pc/dos_keys.h"
#include "platform/player/steering.h"

HostKeyPress sdl_key_press(const SDL_KeyboardEvent& event);

// The way an arrow key steers, for a player who asks for the arrows; none
// for any other key.
std::optional<PlayerMove> arrow_move(SDL_Keycode key);
