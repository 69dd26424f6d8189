// The compositor for CPUs without vector registers: four pixels side by side
// in one 32-bit register. Ring entries are 1-84, so three of them sum to at
// most 252 and no byte's sum carries into its neighbour.
#include <cstring>

#include "palette/colours.h"
#include "plasma/composite_kernels.h"
#include "plasma/interior.h"

namespace {

constexpr std::uint32_t Low7 = 0x7F7F7F7F;
constexpr std::uint32_t High = 0x80808080;
constexpr std::uint32_t TrailBytes = 0x01010101u * TrailColour;
constexpr std::uint32_t AboveThree = 0xFCFCFCFC;

std::uint32_t load4(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void store4(std::uint8_t* bytes, std::uint32_t word) { std::memcpy(bytes, &word, sizeof word); }

// 0xFF in each byte of x that is zero, 0 in the others.
std::uint32_t zero_bytes(std::uint32_t x) {
  const std::uint32_t zero = ((((x & Low7) + Low7) | x) & High) ^ High;
  return (zero - (zero >> 7)) | zero;
}

// a - b in each byte, modulo 256, no borrow crossing bytes.
std::uint32_t subtract_bytes(std::uint32_t a, std::uint32_t b) {
  return ((a | High) - (b & Low7)) ^ ((a ^ ~b) & High);
}

// True when some byte of old is TrailColour: with x = old ^ TrailBytes, a
// byte of x is zero where x - 1 borrows into its top bit while x's own top
// bit is clear, and x's top bit is clear exactly where old's is set.
bool holds_trail(std::uint32_t old) {
  return (((old ^ TrailBytes) - 0x01010101) & old & High) != 0;
}

// Four sums of the three layers, which are windows of one table at fixed
// distances from the first.
std::uint32_t sum4(const std::uint8_t* layer0, std::ptrdiff_t second, std::ptrdiff_t third) {
  return load4(layer0) + load4(layer0 + second) + load4(layer0 + third);
}

// Four pixels of the rule: the sum, except on trail, which the band eats
// where sum - m0 is 0-3 as a byte, leaving 252-255.
std::uint32_t four_pixels(const std::uint8_t* layer0, std::ptrdiff_t second, std::ptrdiff_t third,
                          const std::uint8_t* shadow, std::uint32_t band) {
  const std::uint32_t sum = sum4(layer0, second, third);
  const std::uint32_t old = load4(shadow);
  if (!holds_trail(old)) return sum;
  const std::uint32_t trail = zero_bytes(old ^ TrailBytes);
  const std::uint32_t from_band = subtract_bytes(sum, band);
  const std::uint32_t eaten = zero_bytes(from_band & AboveThree);
  const std::uint32_t on_trail = (eaten & (from_band | AboveThree)) | (~eaten & old);
  return (trail & on_trail) | (~trail & sum);
}

}  // namespace

// The common case, pairs of words with no trail pixel: their sums, from at up
// to end, stopping at the first pair that holds trail. The i386 build has it
// by hand, in sum_plain_pairs_i386.asm.
extern "C" std::uint8_t* sum_plain_pairs(const std::uint8_t* layer, std::ptrdiff_t second,
                                         std::ptrdiff_t third, std::uint8_t* at,
                                         const std::uint8_t* end);

#if !defined(PLASMAWORM_PAIRS_IN_ASSEMBLY)
extern "C" std::uint8_t* sum_plain_pairs(const std::uint8_t* layer, std::ptrdiff_t second,
                                         std::ptrdiff_t third, std::uint8_t* at,
                                         const std::uint8_t* end) {
  for (; at < end; at += 8, layer += 8) {
    if (holds_trail(load4(at)) || holds_trail(load4(at + 4))) break;
    store4(at, sum4(layer, second, third));
    store4(at + 4, sum4(layer + 4, second, third));
  }
  return at;
}
#endif

// The shadow is worked out row by row and each finished row copied to the
// Screen, so the loop keeps few pointers in the i386's few registers.
void composite_frame_swar(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow) {
  // 318 is no multiple of eight or four: 39 pairs of words, a word, and the
  // row's last word, which ends at its last pixel and overlaps the one before.
  constexpr int Pairs = InteriorWidth / 8 * 8;
  constexpr int Last = InteriorWidth - 4;
  const std::uint32_t band = 0x01010101u * m0;
  const std::ptrdiff_t second = offsets.offset[1] - offsets.offset[0];
  const std::ptrdiff_t third = offsets.offset[2] - offsets.offset[0];
  for (int row = 0; row < InteriorHeight; ++row) {
    const std::uint8_t* layer = table.entries + offsets.offset[0] + row * RingTableWidth;
    const int start = InteriorStart + row * ScreenWidth;
    std::uint8_t* in_shadow = shadow.pixels + start;
    // Worked out before the row is written: the overlap must see the trail
    // as it was, or an eaten pixel would be redrawn as plasma.
    const std::uint32_t last = four_pixels(layer + Last, second, third, in_shadow + Last, band);
    for (int x = 0; x < Pairs; x += 8) {
      x = static_cast<int>(
          sum_plain_pairs(layer + x, second, third, in_shadow + x, in_shadow + Pairs) - in_shadow);
      if (x == Pairs) break;
      // A pair with trail: the rule, a word at a time.
      store4(in_shadow + x, four_pixels(layer + x, second, third, in_shadow + x, band));
      store4(in_shadow + x + 4, four_pixels(layer + x + 4, second, third, in_shadow + x + 4, band));
    }
    store4(in_shadow + Pairs, four_pixels(layer + Pairs, second, third, in_shadow + Pairs, band));
    store4(in_shadow + Last, last);
    std::memcpy(screen.pixels + start, in_shadow, InteriorWidth);
  }
}
