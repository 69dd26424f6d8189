// The window taken away under the game: another X client destroying it, or
// the X server itself going away. Xlib would print an error and end the
// process; here the first ends the game in order, the second with one line.
#pragma once

#include <SDL.h>

// Takes over Xlib's error handlers for an X11 window; nothing on others.
void watch_x11_display(SDL_Window* window);

// Takes them over again, as the libraries under SDL set handlers of their
// own for a while: before closing a window that may be gone already.
void rewatch_x11_display();

// Once the window is closed: the errors of closing a window that was gone
// already come in now, while they are still ours to ignore; SDL gives Xlib
// its own handler back before it lets go of the display.
void settle_x11_display();

// Looks at a raw X event for the window's destruction; false for any other
// kind of event.
bool take_x11_event(const SDL_Event& event);

// True once someone else has destroyed the window: its destruction came as
// an event, or a request on it failed.
bool x11_window_gone();

// Each connection to the X server the program opens, so that losing it
// ends the game in order rather than the process at once; x11_display_lost
// says so from then on.
void go_on_after_losing(void* connection);  // an Xlib Display
bool x11_display_lost();
