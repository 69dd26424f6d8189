#include "plasma/ring_table.h"

#include <cmath>

namespace {

constexpr int CentreColumn = RingTableWidth / 2;
constexpr int CentreRow = RingTableHeight / 2;

std::uint8_t ring_entry(std::int32_t squared_distance) {
  return static_cast<std::uint8_t>(static_cast<int>(ring_height(squared_distance)));
}

}  // namespace

double ring_height(std::int32_t squared_distance) {
  return std::sin(std::sqrt(static_cast<double>(squared_distance)) / 50.0) * 42.0 + 43.0;
}

// An entry depends on its squared distance to the centre alone, so each one in
// the quarter right of and below the centre (its row and column included) is
// worked out once and copied to the places mirrored about the centre row and
// column. Row 0 and column 0 have no mirror inside the table.
void build_ring_table(RingTable& table) {
  for (std::int32_t b = 0; b <= CentreRow; ++b) {
    std::uint8_t quarter_row[CentreColumn + 1];
    for (std::int32_t a = 0; a <= CentreColumn; ++a) quarter_row[a] = ring_entry(a * a + b * b);
    const std::int32_t mirrored_rows[] = {CentreRow - b, CentreRow + b};
    for (const std::int32_t y : mirrored_rows) {
      if (y >= RingTableHeight) continue;
      std::uint8_t* row = table.entries + y * RingTableWidth;
      for (std::int32_t a = 0; a <= CentreColumn; ++a) {
        row[CentreColumn - a] = quarter_row[a];
        if (CentreColumn + a < RingTableWidth) row[CentreColumn + a] = quarter_row[a];
      }
    }
  }
}
