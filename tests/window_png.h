// A PNG the window wrote (F12's screenshots), read back as rows of pixels.
#pragma once

#include <png.h>

#include <string>
#include <vector>

#include "tests/desktop_session.h"

namespace desktop {

// Empty when the file is no PNG.
inline std::vector<std::vector<Pixel>> read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<std::vector<Pixel>> rows;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rows;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) return rows;
  rows.assign(image.height, std::vector<Pixel>(image.width));
  for (std::size_t y = 0; y < image.height; ++y) {
    for (std::size_t x = 0; x < image.width; ++x) {
      const png_byte* p = &data[(y * image.width + x) * 3];
      rows[y][x] = {p[0], p[1], p[2]};
    }
  }
  return rows;
}

}  // namespace desktop
