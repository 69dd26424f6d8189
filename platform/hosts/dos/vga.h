// The VGA's registers, as mode 13h uses them.
#pragma once

#include <cstdint>

#include "platform/hosts/dos/ports.h"
#include "platform/pc/vga_state.h"

inline constexpr std::uint16_t DacReadIndexPort = 0x3C7;
inline constexpr std::uint16_t DacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t DacDataPort = 0x3C9;
inline constexpr std::uint16_t InputStatusPort = 0x3DA;
inline constexpr std::uint8_t VerticalRetraceBit = 0x08;

inline void write_dac_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                            std::uint8_t blue) {
  write_port(DacWriteIndexPort, index);
  write_port(DacDataPort, red);
  write_port(DacDataPort, green);
  write_port(DacDataPort, blue);
}

inline bool in_vertical_retrace() { return (read_port(InputStatusPort) & VerticalRetraceBit) != 0; }

// Returns as the next retrace begins: a wait that starts during one waits
// for the next.
inline void wait_for_next_retrace() {
  while (in_vertical_retrace()) {
  }
  while (!in_vertical_retrace()) {
  }
}

// The DAC's 256 entries as it holds them, red, green and blue each.
inline void read_dac(Dac& dac) {
  write_port(DacReadIndexPort, 0);
  for (auto& entry : dac) {
    for (std::uint8_t& intensity : entry) intensity = read_port(DacDataPort);
  }
}
