// The window size a desktop measurement asks for: WIDTHxHEIGHT, or
// "fullscreen" for the whole display.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

struct WindowRequest {
  int width = 960, height = 720;
  bool fullscreen = false;
};

inline WindowRequest parse_window_request(const char* text) {
  WindowRequest request;
  if (!text) return request;
  if (std::string(text) == "fullscreen") {
    request.fullscreen = true;
  } else {
    std::sscanf(text, "%dx%d", &request.width, &request.height);
  }
  return request;
}

// Sizes the window and waits until the display has done so; ends the
// program if the X window is not the size SDL takes it to be.
void apply_window_request(SDL_Window* window, const WindowRequest& request);
