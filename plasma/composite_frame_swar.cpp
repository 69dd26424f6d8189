// The compositor for CPUs without vector registers, which count every
// instruction: the i386 under DOS. Ring entries are 1-84, so three of them
// sum to at most 252 and four pixels are summed side by side in one 32-bit
// register, no byte's sum carrying into its neighbour.
//
// Almost no pixel of a played field is trail, and a trail pixel is only ever
// made by the game, one a frame: so instead of testing every word of the
// shadow for trail, the compositor keeps its own copy of what it last left
// there, with a mark on each word that held trail. A word the same as in the
// copy and unmarked holds no trail and takes the sums; only the marked words,
// and those that differ from the copy (the worm's new pixel, or a whole new
// field), get the trail's rule. The copy is found different by comparing
// whole words, which the i386 does a word an instruction, and it is only
// ever a shortcut: whatever the shadow holds, the bytes are the rule's.
#include <cstddef>
#include <cstring>

#include "palette/colours.h"
#include "plasma/composite_kernels.h"
#include "plasma/interior.h"

namespace {

// The interior's pixels from (1, 1) on, taken four at a time across the
// walls: each row's 318 pixels are 79 words and the row's last two pixels,
// and the two wall pixels between rows fill that last word out, so a row is
// 80 words and the interior 15,840 words in one run of the shadow.
constexpr int UnitsPerRow = ScreenWidth / 4;
constexpr int LastInRow = UnitsPerRow - 1;
constexpr int Units = UnitsPerRow * InteriorHeight;
constexpr int UnitBytes = Units * 4;
constexpr int MarkWords = Units / 32;
static_assert(Units % 32 == 0 && InteriorStart + UnitBytes <= ScreenSize);
// composite_frame_i386.asm knows the last word of a row as the 80th.
static_assert(LastInRow == 79 && MarkWords == 495);

// What the compositor last left in the shadow's interior, and a mark for each
// word that may hold trail there. Zeros and no mark are a new ShadowBuffer's.
struct Kept {
  std::uint8_t shadow[UnitBytes];
  std::uint32_t marks[MarkWords];
};

Kept kept;

}  // namespace

// Compares the shadow's words with the kept copy's, from the first: where
// they differ, the shadow's word is copied to the copy and the word marked.
// By hand for the i386 in composite_frame_i386.asm.
extern "C" void note_changed_words(const std::uint8_t* shadow, std::uint8_t* copy,
                                   std::uint32_t* marks, std::int32_t words);

// The sums of the three layers into every interior pixel of the shadow, the
// walls left alone: layer is the first layer's entry at pixel (1, 1), second
// and third the other layers' distances from it, shadow the pixel (1, 1).
// By hand for the i386 in composite_frame_i386.asm.
extern "C" void sum_interior(const std::uint8_t* layer, std::ptrdiff_t second, std::ptrdiff_t third,
                             std::uint8_t* shadow);

// The trail's rule on the marked words, which hold the sums now: where the
// copy shows trail, the band eats it where sum - m0 is 0-3 as a byte, leaving
// 252-255, and it stays trail elsewhere. A word left with no trail loses its
// mark. The last word of a row has two interior pixels; the walls after them
// are not the compositor's. By hand for the i386 in composite_frame_i386.asm.
extern "C" void apply_trail_rule(std::uint8_t* shadow, const std::uint8_t* copy,
                                 std::uint32_t* marks, std::uint8_t m0);

#if !defined(PLASMAWORM_COMPOSITE_IN_ASSEMBLY)
extern "C" void note_changed_words(const std::uint8_t* shadow, std::uint8_t* copy,
                                   std::uint32_t* marks, std::int32_t words) {
  for (std::int32_t word = 0; word < words; ++word) {
    if (std::memcmp(shadow + 4 * word, copy + 4 * word, 4) == 0) continue;
    std::memcpy(copy + 4 * word, shadow + 4 * word, 4);
    marks[word / 32] |= 1u << (word % 32);
  }
}

extern "C" void sum_interior(const std::uint8_t* layer, std::ptrdiff_t second, std::ptrdiff_t third,
                             std::uint8_t* shadow) {
  for (int row = 0; row < InteriorHeight; ++row) {
    for (int x = 0; x < InteriorWidth; ++x) {
      shadow[x] = static_cast<std::uint8_t>(layer[x] + layer[x + second] + layer[x + third]);
    }
    layer += RingTableWidth;
    shadow += ScreenWidth;
  }
}

extern "C" void apply_trail_rule(std::uint8_t* shadow, const std::uint8_t* copy,
                                 std::uint32_t* marks, std::uint8_t m0) {
  for (int mark_word = 0; mark_word < MarkWords; ++mark_word) {
    std::uint32_t bits = marks[mark_word];
    while (bits != 0) {
      const int bit = __builtin_ctz(bits);
      bits &= bits - 1;
      const int unit = mark_word * 32 + bit;
      std::uint8_t* pixels = shadow + 4 * unit;
      const std::uint8_t* was = copy + 4 * unit;
      const int count = unit % UnitsPerRow == LastInRow ? 2 : 4;
      bool trail_left = false;
      for (int i = 0; i < count; ++i) {
        if (was[i] != TrailColour) continue;
        const auto from_band = static_cast<std::uint8_t>(pixels[i] - m0);
        pixels[i] = from_band < 4 ? static_cast<std::uint8_t>(252 + from_band) : TrailColour;
        trail_left = trail_left || pixels[i] == TrailColour;
      }
      if (!trail_left) marks[mark_word] &= ~(1u << bit);
    }
  }
}
#endif

void composite_frame_swar(const RingTable& table, const LayerOffsets& offsets, std::uint8_t m0,
                          Screen& screen, ShadowBuffer& shadow) {
  std::uint8_t* interior = shadow.pixels + InteriorStart;
  // From here on the copy holds the shadow as it was, and every word that
  // may hold trail is marked.
  note_changed_words(interior, kept.shadow, kept.marks, Units);
  sum_interior(table.entries + offsets.offset[0], offsets.offset[1] - offsets.offset[0],
               offsets.offset[2] - offsets.offset[0], interior);
  apply_trail_rule(interior, kept.shadow, kept.marks, m0);
  // The walls between the rows go to the Screen as the shadow holds them.
  std::memcpy(screen.pixels + InteriorStart, interior, UnitBytes);
  std::memcpy(kept.shadow, interior, UnitBytes);
}
