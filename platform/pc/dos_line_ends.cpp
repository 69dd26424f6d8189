/*
 * Puts a carriage return before each line feed, even one that already follows a carriage return.
 */
#include "platform/pc/dos_line_ends.h"

std::string with_dos_line_ends(const char* text) {
  std::string out;
  for (; *text != '\0'; ++text) {
    if (*text == '\n') out += '\r';
    out += *text;
  }
  return out;
}
