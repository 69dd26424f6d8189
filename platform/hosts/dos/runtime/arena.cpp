// new and delete over one static arena, big enough for the game's two
// buffers: the program's whole memory is claimed, and checked, at load time.
#include <new>

#include <cstdint>

#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/hosts/dos/runtime/real_mode.h"

namespace {

constexpr std::size_t ArenaSize = 324 * 1024;
constexpr std::size_t Alignment = 16;
// The arena itself is aligned to this, so aligning an offset within it aligns the address too;
// stricter requests are refused.
constexpr std::size_t MostAlignment = 64;

alignas(MostAlignment) std::uint8_t arena[ArenaSize];
// Offset of the first free byte. It only grows until the last live block is released.
std::size_t used = 0;
std::size_t live_blocks = 0;

// Takes the next aligned stretch of the arena, or returns null and changes nothing when it does
// not fit.
void* allocate(std::size_t size, std::size_t alignment = Alignment) {
  if (alignment > MostAlignment) return nullptr;
  // Rounds up to a multiple of alignment, which must be a power of two: used 48 with alignment 64
  // starts at 64.
  const std::size_t start = (used + alignment - 1) & ~(alignment - 1);
  const std::size_t rounded = (size + Alignment - 1) & ~(Alignment - 1);
  // A size near the type's maximum wraps to a small rounded value, which the first test catches.
  // Testing start before subtracting keeps the remaining space from wrapping below zero.
  if (rounded < size || start > ArenaSize || rounded > ArenaSize - start) return nullptr;
  void* block = arena + start;
  used = start + rounded;
  ++live_blocks;
  return block;
}

// The buffers live for the whole game: the arena is reused only once
// everything in it has been released.
void release(void* block) {
  // Deleting null is legal and must not count as a release.
  if (block == nullptr) return;
  // With two live blocks, the first release gives back no space and the second empties the arena.
  if (--live_blocks == 0) used = 0;
}

// Uses dos_write directly, so reporting the failure needs no memory from the arena.
[[noreturn]] void out_of_memory() {
  static const char Message[] = "plasmaworm: out of memory\r\n";
  dos_write(StandardError, Message, sizeof Message - 1);
  dos_exit(1);
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = allocate(size);
  if (!block) out_of_memory();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms hand the null to the caller instead of ending the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  void* block = allocate(size, static_cast<std::size_t>(alignment));
  if (!block) out_of_memory();
  return block;
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
