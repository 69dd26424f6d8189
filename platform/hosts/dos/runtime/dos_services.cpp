/*
 * Reaches the BIOS and DOS by filling a RealModeRegisters, passing it to dos_real_interrupt and
 * reading the results from the same structure. Names and buffers travel as DS:DX, so they must lie
 * in the first megabyte. Handles from the create and open calls serve the read, write and close
 * calls.
 */
#include "platform/hosts/dos/runtime/dos_services.h"

#include <cstdint>

#include "platform/hosts/dos/runtime/real_mode.h"

namespace {

constexpr int VideoService = 0x10;
constexpr int DosService = 0x21;

// For services that take nothing but AX. The function number is its high byte: 0x0B00 asks for
// function 0Bh.
RealModeRegisters dos_call(std::uint32_t ax) {
  RealModeRegisters registers{};
  registers.eax = ax;
  dos_real_interrupt(DosService, &registers);
  return registers;
}

// DS:DX for a buffer anywhere in the first megabyte.
void point_at(RealModeRegisters& registers, const void* address) {
  // Linear address 12345h becomes segment 1234h, offset 5. The offset is never above 15, so a
  // transfer of 8000h bytes stays inside the segment.
  const RealModePointer pointer = real_mode_pointer(address);
  registers.ds = pointer.segment;
  registers.edx = pointer.offset;
}

// With carry set, AX holds a DOS error code, which is dropped here.
int handle_or_failure(const RealModeRegisters& registers) {
  return (registers.flags & CarryFlag) ? -1 : static_cast<int>(registers.eax & 0xFFFF);
}

int file_call(std::uint32_t ax, std::uint32_t cx, const char* name) {
  RealModeRegisters registers{};
  registers.eax = ax;
  registers.ecx = cx;
  point_at(registers, name);
  dos_real_interrupt(DosService, &registers);
  return handle_or_failure(registers);
}

// One real-mode call moves at most this much: a segment's worth, less the
// offset a pointer may need.
constexpr std::size_t LargestTransfer = 0x8000;

}  // namespace

void bios_set_video_mode(int mode) {
  RealModeRegisters registers{};
  // The mask keeps AH at 0, the function number, whatever the upper bits of mode are.
  registers.eax = static_cast<std::uint32_t>(mode & 0xFF);
  dos_real_interrupt(VideoService, &registers);
}

int bios_video_mode() {
  RealModeRegisters registers{};
  registers.eax = 0x0F00;
  dos_real_interrupt(VideoService, &registers);
  return static_cast<int>(registers.eax & 0x7F);  // bit 7: the screen was not cleared
}

int dos_input_status() { return static_cast<int>(dos_call(0x0B00).eax & 0xFF); }

int dos_read_character() { return static_cast<int>(dos_call(0x0800).eax & 0xFF); }

// CX 0 asks for a file with no special attributes; an existing file of that name is emptied.
int dos_create_file(const char* name) { return file_call(0x3C00, 0, name); }

// AL 0 opens the file for reading only.
int dos_open_file(const char* name) { return file_call(0x3D00, 0, name); }

void dos_close_file(int handle) {
  RealModeRegisters registers{};
  registers.eax = 0x3E00;
  registers.ebx = static_cast<std::uint32_t>(handle);
  dos_real_interrupt(DosService, &registers);
}

bool dos_write(int handle, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Size 0 makes no call, which matters because DOS takes a write of zero bytes as an order to cut
  // the file at its current position.
  while (size > 0) {
    // 70000 bytes go as 32768, 32768 and 4464.
    const std::size_t part = size < LargestTransfer ? size : LargestTransfer;
    RealModeRegisters registers{};
    registers.eax = 0x4000;
    registers.ebx = static_cast<std::uint32_t>(handle);
    registers.ecx = part;
    point_at(registers, bytes);
    dos_real_interrupt(DosService, &registers);
    // DOS reports a full disk as a short count with carry clear, so both are tested.
    if ((registers.flags & CarryFlag) || (registers.eax & 0xFFFF) != part) return false;
    bytes += part;
    size -= part;
  }
  return true;
}

// Makes a single call, so a larger request yields at most 32768 bytes. At the end of the file the
// count is 0.
int dos_read(int handle, void* data, std::size_t size) {
  RealModeRegisters registers{};
  registers.eax = 0x3F00;
  registers.ebx = static_cast<std::uint32_t>(handle);
  registers.ecx = size < LargestTransfer ? size : LargestTransfer;
  point_at(registers, data);
  dos_real_interrupt(DosService, &registers);
  return handle_or_failure(registers);
}
