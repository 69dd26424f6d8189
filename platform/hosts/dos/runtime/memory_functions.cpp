// The memory functions the compiler calls for copies and clears, and strcmp.
#include <cstring>

#include <cstdint>

extern "C" {

// Four bytes a move, then the odd ones.
void* memcpy(void* destination, const void* source, std::size_t count) {
  // The string instructions advance destination, so the value to return is saved first.
  void* start = destination;
  std::size_t words = count / 4;
  std::size_t bytes = count % 4;
  asm volatile("rep movsl" : "+D"(destination), "+S"(source), "+c"(words) : : "memory");
  // Continues where the first move left both pointers: for a count of 11, two moves of four bytes
  // and then three single bytes.
  asm volatile("rep movsb" : "+D"(destination), "+S"(source), "+c"(bytes) : : "memory");
  return start;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<std::uint8_t*>(destination);
  const auto* from = static_cast<const std::uint8_t*>(source);
  // A forward copy would overwrite source bytes not yet read if the destination began inside the
  // source. Moving 4 bytes from offset 0 to offset 2 therefore runs from the last byte down.
  if (to <= from || to >= from + count) return memcpy(destination, source, count);
  while (count-- > 0) to[count] = from[count];
  return destination;
}

void* memset(void* destination, int value, std::size_t count) {
  void* start = destination;
  // Stores AL, so just the low byte of value counts.
  asm volatile("rep stosb" : "+D"(destination), "+c"(count) : "a"(value) : "memory");
  return start;
}

int memcmp(const void* a, const void* b, std::size_t count) {
  const auto* x = static_cast<const std::uint8_t*>(a);
  const auto* y = static_cast<const std::uint8_t*>(b);
  for (std::size_t i = 0; i < count; ++i) {
    // Bytes compare as unsigned: 80h ranks above 7Fh.
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

int strcmp(const char* a, const char* b) {
  // Testing a for its end is enough: if b ends first, its zero differs from a's character.
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

}  // extern "C"
