// A whole number as key scripts and command lines write it: plain decimal
// digits only, no sign, no blanks, nothing after.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// False for anything else, and for a number past what value can hold.
inline bool parse_decimal(std::string_view text, std::uint64_t& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end;
}

// The number, written so.
inline std::string decimal_text(std::uint32_t value) {
  char digits[10];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
