// PWKERNEL.COM: the compositor as the DOS build has it, four pixels to a
// register with its loops by hand, against the one-pixel rule: on random
// fields with trail dense (3 pixels in 8) and sparse (one in 64), at the
// corners of the layers' motion and between, for every band index m0; and on
// fields played on, frame after frame from what the last frame left, with a
// few new trail pixels each frame as the worm leaves them, so that the words
// the compositor finds unchanged since its last frame are held to the rule
// too. Prints what it found; the status is 0 when every byte is the rule's.
#include <cstdio>
#include <cstring>
#include <memory>

#include "palette/colours.h"
#include "platform/hosts/dos/runtime/program_start.h"
#include "tests/kernel_cases.h"

namespace {

// A small linear congruential generator: the DOS build has no <random>.
std::uint32_t state = 20261225;
std::uint32_t random_number() {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

ShadowBuffer by_rule, by_kernel;
Screen shown;  // each kernel's, in turn: it must show the rule's shadow

bool kernel_gives_the_rule(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                           const ShadowBuffer& start) {
  by_rule = start;
  std::memcpy(shown.pixels, start.pixels, ScreenSize);
  composite_frame_scalar(table, offsets, m0, shown, by_rule);
  by_kernel = start;
  std::memcpy(shown.pixels, start.pixels, ScreenSize);
  composite_frame_swar(table, offsets, m0, shown, by_kernel);
  return std::memcmp(by_rule.pixels, by_kernel.pixels, ScreenSize) == 0 &&
         std::memcmp(shown.pixels, by_rule.pixels, ScreenSize) == 0;
}

}  // namespace

extern "C" int dos_main() {
  run_static_constructors();
  // Both from the arena, which has room for the table and one buffer more.
  const std::unique_ptr<RingTable> table(new RingTable);
  const std::unique_ptr<ShadowBuffer> start(new ShadowBuffer);
  fill_random_ring_table(*table, random_number);
  for (int round = 0; round < 6; ++round) {
    const LayerOffsets offsets = random_layer_offsets(round / 2, random_number);
    fill_random_field(*start, round % 2 == 1, random_number);
    for (int m0 = 0; m0 <= 255; ++m0) {
      if (!kernel_gives_the_rule(*table, offsets, static_cast<std::uint8_t>(m0), *start)) {
        std::fprintf(stdout, "the compositor differs from the one-pixel rule: round %d, m0 %d\n",
                     round, m0);
        return 1;
      }
    }
  }
  // Played fields: each frame starts from the rule's last, with new trail.
  for (int round = 0; round < 4; ++round) {
    fill_random_field(*start, true, random_number);
    for (int frame = 0; frame < 64; ++frame) {
      const LayerOffsets offsets = random_layer_offsets(2, random_number);
      const int new_trail = frame % 8 == 0 ? 40 : 1 + static_cast<int>(random_number() % 3);
      for (int i = 0; i < new_trail; ++i) {
        start->pixels[random_number() % ScreenSize] = TrailColour;
      }
      const auto m0 = static_cast<std::uint8_t>(random_number());
      if (!kernel_gives_the_rule(*table, offsets, m0, *start)) {
        std::fprintf(stdout,
                     "the compositor differs from the one-pixel rule: played round %d, frame %d\n",
                     round, frame);
        return 1;
      }
      *start = by_rule;
    }
  }
  std::fputs("the compositor gives the one-pixel rule's bytes\n", stdout);
  return 0;
}
