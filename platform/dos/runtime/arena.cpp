// new and delete over one static arena, big enough for the game's two
// buffers: the program's whole memory is claimed, and checked, at load time.
#include <new>

#include <cstdint>

#include "platform/dos/dos_services.h"
#include "platform/dos/real_mode.h"

namespace {

constexpr std::size_t ArenaSize = 324 * 1024;
constexpr std::size_t Alignment = 16;

alignas(Alignment) std::uint8_t arena[ArenaSize];
std::size_t used = 0;
std::size_t live_blocks = 0;

void* allocate(std::size_t size) {
  const std::size_t rounded = (size + Alignment - 1) & ~(Alignment - 1);
  if (rounded < size || rounded > ArenaSize - used) return nullptr;
  void* block = arena + used;
  used += rounded;
  ++live_blocks;
  return block;
}

// The buffers live for the whole game: the arena is reused only once
// everything in it has been released.
void release(void* block) {
  if (block == nullptr) return;
  if (--live_blocks == 0) used = 0;
}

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
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
