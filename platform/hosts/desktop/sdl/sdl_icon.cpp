/*
 * Decodes the PNG built into the program to RGB pixels and lends them to SDL as a surface for the
 * window's icon.
 */
#include "platform/hosts/desktop/sdl/sdl_icon.h"

#include <png.h>

#include <vector>

#include "platform/hosts/desktop/sdl/window_icon_png.h"

void show_window_icon(SDL_Window* window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, WindowIconPng, sizeof WindowIconPng)) return;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  // The surface points into pixels without copying, so the vector must outlive it; width * 3
  // matches the packed rows that stride 0 gives.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 24,
                                                         width * 3, SDL_PIXELFORMAT_RGB24);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
