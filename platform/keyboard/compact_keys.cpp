#include "platform/keyboard/compact_keys.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 3; ++j) group = group << 8 | (j < n ? bytes[i + j] : 0u);
    for (std::size_t j = 0; j <= n; ++j) text += Digits[group >> (18 - 6 * j) & 63];
  }
  return text;
}

// A lone character at the end would hold only six bits of a byte.
bool from_base64url(std::string_view text, std::vector<std::uint8_t>& bytes) {
  if (text.size() % 4 == 1) return false;
  std::uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    const std::size_t value = Digits.find(c);
    if (value == std::string_view::npos) return false;
    group = (group << 6 | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  return true;
}

void put_number(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (; value >= 0x80; value >>= 7) bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

std::string compact_keys(std::span<const ScriptedKey> keys) {
  if (keys.empty()) return "";
  std::vector<std::uint8_t> bytes;
  std::int32_t previous = 0;
  for (const ScriptedKey& key : keys) {
    put_number(bytes, static_cast<std::uint32_t>(key.frame - previous));
    bytes.push_back(key.code);
    previous = key.frame;
  }
  return CompactMark + base64url(bytes);
}

bool read_compact_keys(std::string_view data, std::vector<ScriptedKey>& keys, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!from_base64url(data, bytes)) {
    error = "is not base64url (A-Z a-z 0-9 - _, no padding)";
    return false;
  }
  std::int64_t frame = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::int64_t gap = 0;
    for (int shift = 0;; shift += 7) {
      if (at == bytes.size()) {
        error = "ends inside a key";
        return false;
      }
      if (shift > 28) {
        error = "goes past frame 2147483647";
        return false;
      }
      const std::uint8_t byte = bytes[at++];
      gap |= static_cast<std::int64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    frame += gap;
    if (at == bytes.size()) {
      error = "ends inside a key";
      return false;
    }
    if (frame > std::numeric_limits<std::int32_t>::max()) {
      error = "goes past frame 2147483647";
      return false;
    }
    keys.push_back({static_cast<std::int32_t>(frame), bytes[at++]});
  }
  return true;
}
