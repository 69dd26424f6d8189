#include "platform/player/text/compact_keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A base64url digit's value; -1 for any other character.
int digit_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '-' ? 62 : c == '_' ? 63 : -1;
}

}  // namespace

// Decoded a byte at a time, each byte a part of a frame gap or a code.
const char* read_compact_keys(std::string_view data, std::vector<ScriptedKey>& keys) {
  constexpr const char* NotBase64 = "is not base64url (A-Z a-z 0-9 - _, no padding)";
  // A lone character at the end would hold only six bits of a byte.
  if (data.size() % 4 == 1) return NotBase64;
  std::uint32_t bits = 0;
  int held = 0;
  std::int64_t frame = 0, gap = 0;
  int shift = 0;
  bool code_next = false;
  for (const char c : data) {
    const int value = digit_value(c);
    if (value < 0) return NotBase64;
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
    if (shift > 28) return "goes past frame 2147483647";
    gap |= static_cast<std::int64_t>(byte & 0x7F) << shift;
    shift += 7;
    if (byte & 0x80) continue;
    frame += gap;
    if (frame > std::numeric_limits<std::int32_t>::max()) return "goes past frame 2147483647";
    gap = 0;
    shift = 0;
    code_next = true;
  }
  if (code_next || shift > 0) return "ends inside a key";
  return nullptr;
}

std::string format_compact_keys(std::span<const ScriptedKey> keys) {
  std::string bytes;
  std::int32_t previous = 0;
  for (const ScriptedKey& key : keys) {
    auto gap = static_cast<std::uint32_t>(key.frame - previous);
    for (; gap >= 0x80; gap >>= 7) bytes += static_cast<char>((gap & 0x7F) | 0x80);
    bytes += static_cast<char>(gap);
    bytes += static_cast<char>(key.code);
    previous = key.frame;
  }
  // Three bytes are four digits; the last one or two bytes, two or three.
  std::string item(1, CompactMark);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto byte = k < count ? static_cast<std::uint8_t>(bytes[at + k]) : 0u;
      group = group << 8 | byte;
    }
    for (std::size_t k = 0; k <= count; ++k) item += Digits[(group >> (18 - 6 * k)) & 63];
  }
  return item;
}
