// Text from a file or a command line as an error message quotes it: on one
// line of plain text whatever bytes it held, and cut short, since a key
// script can be a whole game long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text in single quotes, each byte outside printable ASCII (and each
// backslash) as \xNN, and "..." inside the quotes when it was cut.
inline std::string printable(std::string_view text, std::size_t longest = 40) {
  std::string quoted = "'";
  for (const char c : text.substr(0, longest)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '\\') {
      static constexpr char Hex[] = "0123456789abcdef";
      quoted += {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
    } else {
      quoted += c;
    }
  }
  return quoted + (text.size() > longest ? "...'" : "'");
}
