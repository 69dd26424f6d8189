// PWKERNEL.COM: the compositor as the DOS build has it, four pixels to a
// register with its common case by hand, against the one-pixel rule, on
// random fields with trail dense (3 pixels in 8) and sparse (one in 64), at
// the corners of the layers' motion and between, for every band index m0.
// Prints what it found; the status is 0 when every byte is the rule's.
#include <cstdio>
#include <cstring>
#include <memory>

#include "plasma/composite_kernels.h"
#include "platform/hosts/dos/runtime/program_start.h"

namespace {

// A small linear congruential generator: the DOS build has no <random>.
std::uint32_t state = 20261225;
std::uint32_t random_number() {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

ShadowBuffer start, by_rule, by_kernel;
Screen shown;  // each kernel's, in turn: it must show the rule's shadow

LayerOffsets offsets_for(int round) {
  LayerOffsets offsets{};
  for (std::int32_t& offset : offsets.offset) {
    const int row = round == 0 ? 0 : round == 1 ? 200 : static_cast<int>(random_number() % 201);
    const int column = round == 0 ? 0 : round == 1 ? 320 : static_cast<int>(random_number() % 321);
    offset = row * RingTableWidth + column;
  }
  return offsets;
}

// Trail, what the band leaves on it (252, 253, 255), plasma sums and the
// zeros of the first frame.
void random_field(bool sparse_trail) {
  for (std::uint8_t& pixel : start.pixels) {
    unsigned kind = random_number() % 8;
    if (kind < 3 && sparse_trail && random_number() % 24 != 0) kind = 5;
    pixel = kind < 3    ? 254
            : kind == 3 ? static_cast<std::uint8_t>(252 + random_number() % 4)
            : kind == 4 ? 0
                        : static_cast<std::uint8_t>(3 + random_number() % 250);
  }
}

}  // namespace

extern "C" int dos_main() {
  run_static_constructors();
  const std::unique_ptr<RingTable> table(new RingTable);
  for (std::uint8_t& entry : table->entries)
    entry = static_cast<std::uint8_t>(1 + random_number() % 84);
  for (int round = 0; round < 6; ++round) {
    const LayerOffsets offsets = offsets_for(round / 2);
    random_field(round % 2 == 1);
    for (int m0 = 0; m0 <= 255; ++m0) {
      const auto band = static_cast<std::uint8_t>(m0);
      by_rule = start;
      std::memcpy(shown.pixels, start.pixels, ScreenSize);
      composite_frame_scalar(*table, offsets, band, shown, by_rule);
      by_kernel = start;
      std::memcpy(shown.pixels, start.pixels, ScreenSize);
      composite_frame_swar(*table, offsets, band, shown, by_kernel);
      if (std::memcmp(by_rule.pixels, by_kernel.pixels, ScreenSize) != 0 ||
          std::memcmp(shown.pixels, by_rule.pixels, ScreenSize) != 0) {
        std::fprintf(stdout, "the compositor differs from the one-pixel rule: round %d, m0 %d\n",
                     round, m0);
        return 1;
      }
    }
  }
  std::fputs("the compositor gives the one-pixel rule's bytes\n", stdout);
  return 0;
}
