// PWKERNEL.COM: the compositor as the DOS build has it, four pixels to a
// register with its common case by hand, against the one-pixel rule, on
// random fields with trail dense (3 pixels in 8) and sparse (one in 64), at
// the corners of the layers' motion and between, for every band index m0.
// Prints what it found; the status is 0 when every byte is the rule's.
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/hosts/dos/runtime/program_start.h"
#include "tests/kernel_cases.h"

namespace {

// A small linear congruential generator: the DOS build has no <random>.
std::uint32_t state = 20261225;
std::uint32_t random_number() {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

ShadowBuffer start, by_rule, by_kernel;
Screen shown;  // each kernel's, in turn: it must show the rule's shadow

}  // namespace

extern "C" int dos_main() {
  run_static_constructors();
  const std::unique_ptr<RingTable> table(new RingTable);
  fill_random_ring_table(*table, random_number);
  for (int round = 0; round < 6; ++round) {
    const LayerOffsets offsets = random_layer_offsets(round / 2, random_number);
    fill_random_field(start, round % 2 == 1, random_number);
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
