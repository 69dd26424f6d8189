/*
 * Writes a picture as an RGB PNG, turning libpng's errors into a false result and a message.
 * libpng calls png_failed, which fills the caller's string and jumps back into write_png, where
 * the structs are freed.
 */
#include "platform/output/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// libpng's own report goes into the caller's error, with the system's reason
// when a write failed, instead of onto stderr.
[[noreturn]] void png_failed(png_structp png, png_const_charp message) {
  // Saved first, as building the message may change errno.
  const int cause = errno;
  auto& error = *static_cast<std::string*>(png_get_error_ptr(png));
  error = std::string("libpng: ") + message;
  if (cause != 0) error += std::string(": ") + std::strerror(cause);
  png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

}  // namespace

bool write_png(std::FILE* file, const Picture& picture, std::string& error) {
  // Keeps an older errno from being reported as the cause of a libpng error.
  errno = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, png_failed, png_warned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    error = "libpng could not start";
    return false;
  }
  // Built before setjmp, so a jump back does not skip its destructor and the return on either path
  // frees it.
  std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
  // libpng reports its errors by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t* pixels = picture.argb.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      // Each cast keeps the low 8 bits, and alpha is dropped: 0xFF102030 gives 0x10, 0x20, 0x30.
      row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
