// Text from a file or a command line as an error message quotes it: on one
// line of plain text whatever bytes it held, and cut short, since a key
// script can be a whole game long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/output/quoted_name.h"

// The text in single quotes, each byte outside printable ASCII (and each
// backslash) as \xNN, and "..." inside the quotes when it was cut.
inline std::string printable(std::string_view text, std::size_t longest = 40) {
  std::string quoted(1, '\'');
  append_escaped(quoted, text.substr(0, longest));
  quoted += text.size() > longest ? "...'" : "'";
  return quoted;
}
