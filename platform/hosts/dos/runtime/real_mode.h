// Calls from the 32-bit program into the real-mode BIOS and DOS, provided by
// the entry stub.
#pragma once

#include <cstdint>

// The registers a real-mode service takes and returns.
struct RealModeRegisters {
  std::uint32_t eax, ebx, ecx, edx, esi, edi;
  std::uint16_t ds, es;
  std::uint16_t flags;  // as the service returned them; carry set on a DOS error
  std::uint16_t unused;
};
static_assert(sizeof(RealModeRegisters) == 32, "laid out as the entry stub reads it");

inline constexpr std::uint16_t CarryFlag = 1;

extern "C" {
// Linear address of the program's offset 0: where DOS loaded it.
extern const std::uint32_t dos_load_base;
// The program's segment, the PSP's, in real mode.
extern const std::uint16_t dos_real_segment;

// Runs the real-mode handler of an interrupt vector, as INT would.
void dos_real_interrupt(int vector, RealModeRegisters* registers);

// Back to DOS with an exit status.
[[noreturn]] void dos_exit(int status);
}

// The program's pointer to a byte at a linear address below 1 MB. Memory below
// the load base is reached by the 32-bit wrap-around of the address.
template <typename T>
T* at_linear_address(std::uint32_t linear) {
  return reinterpret_cast<T*>(linear - dos_load_base);
}

// A program address as segment:offset, for a real-mode service.
struct RealModePointer {
  std::uint16_t segment, offset;
};

inline RealModePointer real_mode_pointer(const void* address) {
  const std::uint32_t linear = dos_load_base + reinterpret_cast<std::uint32_t>(address);
  return {static_cast<std::uint16_t>(linear >> 4), static_cast<std::uint16_t>(linear & 15)};
}
