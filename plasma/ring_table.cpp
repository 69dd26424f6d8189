#include "plasma/ring_table.h"

#include <cmath>

void build_ring_table(RingTable& table) {
  int index = 0;
  for (std::int32_t y = 0; y < RingTableHeight; ++y) {
    for (std::int32_t x = 0; x < RingTableWidth; ++x) {
      const std::int32_t d = (y - 200) * (y - 200) + (x - 320) * (x - 320);
      const double v = std::sin(std::sqrt(static_cast<double>(d)) / 50.0) * 42.0 + 43.0;
      table.entries[index++] = static_cast<std::uint8_t>(static_cast<int>(v));
    }
  }
}
