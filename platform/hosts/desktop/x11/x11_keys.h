// The window's keys on X11, taken in on a connection of the host's own and
// handed to SDL no more than the type-ahead buffer can take.
#pragma once

#include <SDL.h>

#include <bitset>

struct X11Keys {
  void* connection = nullptr;  // the host's own Display; null: SDL reads the keys itself
  void* sdl_connection = nullptr;
  // Keys whose press was dropped: their release goes the same way.
  std::bitset<256> release_dropped;
};

// SDL 2's X11 backend looks through every X event waiting for each key
// release it handles, to tell auto-repeat from a real release: a burst of n
// key events costs it n², and half a second of keys sent by a program froze
// the window for tens of seconds. So SDL's connection stops receiving the
// window's keys and the host's own takes them in instead. Nothing on other
// video drivers, or when the second connection cannot be opened. Called
// before the window is shown, so that no key can have come to SDL yet.
void take_x11_keys(X11Keys& keys, SDL_Window* window);

// Hands SDL, in order, the keys that came since the last call: every press up
// to the type-ahead buffer's size with its release, and every modifier key.
// Presses beyond that are dropped with their releases, as a full buffer would
// lose them anyway, so the queue SDL looks through stays short.
void pass_x11_keys(X11Keys& keys);

void close_x11_keys(X11Keys& keys);
