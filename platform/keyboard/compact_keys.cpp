#include "platform/keyboard/compact_keys.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool refuse(std::string& error, const char* why) {
  error = why;
  return false;
}

}  // namespace

// Decoded a byte at a time, each byte a part of a frame gap or a code.
bool read_compact_keys(std::string_view data, std::vector<ScriptedKey>& keys, std::string& error) {
  constexpr const char* NotBase64 = "is not base64url (A-Z a-z 0-9 - _, no padding)";
  // A lone character at the end would hold only six bits of a byte.
  if (data.size() % 4 == 1) return refuse(error, NotBase64);
  std::uint32_t bits = 0;
  int held = 0;
  std::int64_t frame = 0, gap = 0;
  int shift = 0;
  bool code_next = false;
  for (const char c : data) {
    const std::size_t value = Digits.find(c);
    if (value == std::string_view::npos) return refuse(error, NotBase64);
    bits = (bits << 6 | static_cast<std::uint32_t>(value)) & 0xFFFF;
    held += 6;
    if (held < 8) continue;
    held -= 8;
    const auto byte = static_cast<std::uint8_t>(bits >> held);
    if (code_next) {
      keys.push_back({static_cast<std::int32_t>(frame), byte});
      code_next = false;
      continue;
    }
    if (shift > 28) return refuse(error, "goes past frame 2147483647");
    gap |= static_cast<std::int64_t>(byte & 0x7F) << shift;
    shift += 7;
    if (byte & 0x80) continue;
    frame += gap;
    if (frame > std::numeric_limits<std::int32_t>::max()) return refuse(error, "goes past frame 2147483647");
    gap = 0;
    shift = 0;
    code_next = true;
  }
  if (code_next || shift > 0) return refuse(error, "ends inside a key");
  return true;
}
