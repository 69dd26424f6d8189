// fprintf and fputs to DOS handles, for the few messages of the program,
// each line feed sent as carriage return and line feed.
#include <cstdio>

#include <stdarg.h>

#include <cstdint>

#include "platform/hosts/dos/runtime/dos_services.h"

namespace {

std::FILE standard_output{StandardOutput};
std::FILE standard_error{StandardError};

// Collects text and hands it to DOS a few hundred bytes at a time.
struct TextBuffer {
  std::FILE* file;
  char text[256];
  int length = 0;
  bool failed = false;
  int sent = 0;
  void add(char c) {
    if (c == '\n') add_byte('\r');
    add_byte(c);
  }
  void add_byte(char c) {
    if (length == static_cast<int>(sizeof text)) flush();
    text[length++] = c;
  }
  void flush() {
    if (!dos_write(file->handle, text, static_cast<std::size_t>(length))) failed = true;
    sent += length;
    length = 0;
  }
  // The count written, or -1.
  int finish() {
    flush();
    return failed ? -1 : sent;
  }
  void add(const char* s) {
    while (*s) add(*s++);
  }
  void add_number(std::uint32_t value) {
    char digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) add(digits[--count]);
  }
};

}  // namespace

std::FILE* const stdout = &standard_output;
std::FILE* const stderr = &standard_error;

int std::fprintf(std::FILE* file, const char* format, ...) {
  TextBuffer buffer{file, {}};
  va_list arguments;
  va_start(arguments, format);
  for (const char* f = format; *f; ++f) {
    if (*f != '%' || f[1] == '\0') {
      buffer.add(*f);
      continue;
    }
    switch (*++f) {
      case 's': buffer.add(va_arg(arguments, const char*)); break;
      case 'u': buffer.add_number(va_arg(arguments, unsigned)); break;
      case 'd': {
        const int value = va_arg(arguments, int);
        if (value < 0) buffer.add('-');
        buffer.add_number(value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                    : static_cast<std::uint32_t>(value));
        break;
      }
      default: buffer.add(*f); break;
    }
  }
  va_end(arguments);
  return buffer.finish();
}

int std::fputs(const char* text, std::FILE* file) {
  TextBuffer buffer{file, {}};
  buffer.add(text);
  return buffer.finish();
}
