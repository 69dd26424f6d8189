// The plasma's only pattern: concentric sine rings, twice the screen's size,
// centred on the middle. Built once; every frame only reads it.
#pragma once

#include <cstdint>

inline constexpr int RingTableWidth = 640;
inline constexpr int RingTableHeight = 400;
inline constexpr int RingTableSize = RingTableWidth * RingTableHeight;

struct RingTable {
  // Never shown: the wide compositor reads whole screen rows, and the wall
  // pixel in front of a layer's window at the table's first entry lies here.
  std::uint8_t guard[64]{};
  std::uint8_t entries[RingTableSize];  // row-major, 640 a row; each 1-84
};

// Fills every entry with trunc(42 sin(sqrt(d) / 50) + 43), d the squared
// distance to column 320, row 200, in double precision: single precision
// lifts some of the 84 ring to 85.
void build_ring_table(RingTable& table);

// 42 sin(sqrt(d) / 50) + 43 before its truncation: the height of the rings at
// squared distance d from the centre.
double ring_height(std::int32_t squared_distance);
