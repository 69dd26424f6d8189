// A file's name or an option's value as a message quotes it: on one line of
// plain text whatever bytes it holds, so that a name cannot move the
// terminal's cursor or set its title.
#pragma once

#include <string>
#include <string_view>

// Appends the text with each byte outside printable ASCII, and each
// backslash, as \xNN.
inline void append_escaped(std::string& to, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '\\') {
      static constexpr char Hex[] = "0123456789abcdef";
      to += {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
    } else {
      to += c;
    }
  }
}

// The name whole, escaped, where it stands unquoted ("NAME:3: ...").
inline std::string escaped_bytes(std::string_view text) {
  std::string escaped;
  append_escaped(escaped, text);
  return escaped;
}

// The name whole, in single quotes, escaped.
inline std::string quoted_name(std::string_view name) {
  std::string quoted(1, '\'');
  append_escaped(quoted, name);
  quoted += '\'';
  return quoted;
}
