/*
 * Hashes the whole buffer in one libsodium call and spells out the digest in hex.
 */
#include "tools/replay/sha256.h"

#include <sodium.h>

#include <stdexcept>

std::string sha256_hex(const void* data, std::size_t size) {
  // libsodium asks to be started once before use.
  static const bool started = sodium_init() >= 0;
  // A failed start is remembered, so every later call throws too.
  if (!started) throw std::runtime_error("libsodium could not start");
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, static_cast<const unsigned char*>(data), size);
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : digest) {
    // High nibble first: 0xA7 gives "a7".
    text += Hex[byte >> 4];
    text += Hex[byte & 15];
  }
  return text;
}
