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

// Sizes the window and waits until the display has done so.
inline void apply_window_request(SDL_Window* window, const WindowRequest& request) {
  if (request.fullscreen) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowSize(window, request.width, request.height);
  }
  for (int i = 0; i < 50; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Delay(10);
  }
}
