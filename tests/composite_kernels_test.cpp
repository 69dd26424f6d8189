// Every compositor kernel the CPU can run gives the bytes of the one-pixel rule.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "plasma/composite_kernels.h"
#include "tests/kernel_cases.h"

namespace {

// The two buffers a compositor kernel writes, kept together so that one copy gives two kernels the
// same start.
struct Frame {
  Screen screen;
  ShadowBuffer shadow;
};

using Kernel = void (*)(const RingTable&, const LayerOffsets&, std::uint8_t, Screen&,
                        ShadowBuffer&);

// Holds each kernel to composite_frame_scalar on equal input. Googletest builds a new fixture for
// every test, so random_ starts from the same seed in each.
class CompositeKernels : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = std::make_unique<RingTable>();
    fill_random_ring_table(*table_, random_);
  }

  // A frame of a random field, its Screen showing the same as its shadow.
  std::unique_ptr<Frame> random_frame(bool sparse_trail) {
    auto frame = std::make_unique<Frame>();
    fill_random_field(frame->shadow, sparse_trail, random_);
    std::memcpy(frame->screen.pixels, frame->shadow.pixels, ScreenSize);
    return frame;
  }

  void expect_same_as_scalar(Kernel kernel, const char* name) {
    // Halving the round gives 0, 0, 1, 1, 2, 2, 3, 3 for the offsets while its parity switches the
    // sparse trail, so each of the four values meets both kinds of field.
    for (int round = 0; round < 8; ++round) {
      const LayerOffsets offsets = random_layer_offsets(round / 2, random_);
      const auto start = random_frame(round % 2 == 1);
      // An int counter, since a std::uint8_t would wrap from 255 to 0 and the loop would not end.
      for (int m0 = 0; m0 <= 255; ++m0) {
        // Both kernels write into their frame, so each m0 starts from new copies and a difference
        // cannot come from an earlier pass.
        auto expected = std::make_unique<Frame>(*start);
        auto actual = std::make_unique<Frame>(*start);
        composite_frame_scalar(*table_, offsets, static_cast<std::uint8_t>(m0), expected->screen,
                               expected->shadow);
        kernel(*table_, offsets, static_cast<std::uint8_t>(m0), actual->screen, actual->shadow);
        ASSERT_EQ(std::memcmp(expected->shadow.pixels, actual->shadow.pixels, ScreenSize), 0)
            << name << ": shadow differs, round " << round << ", m0 " << m0;
        ASSERT_EQ(std::memcmp(expected->screen.pixels, actual->screen.pixels, ScreenSize), 0)
            << name << ": screen differs, round " << round << ", m0 " << m0;
      }
    }
  }

  std::mt19937 random_{20261222};
  std::unique_ptr<RingTable> table_;
};

TEST_F(CompositeKernels, SwarMatchesTheScalarRule) {
  expect_same_as_scalar(composite_frame_swar, "SWAR");
}

#if defined(__x86_64__)
// SSE2 belongs to the x86-64 baseline, so this test needs no CPU check.
TEST_F(CompositeKernels, Sse2MatchesTheScalarRule) {
  expect_same_as_scalar(composite_frame_sse2, "SSE2");
}

TEST_F(CompositeKernels, Avx2MatchesTheScalarRule) {
  // AVX2 is optional on x86-64, and running its instructions on a CPU without it would kill the
  // whole test program.
  if (!cpu_has_avx2()) GTEST_SKIP() << "this CPU has no AVX2";
  expect_same_as_scalar(composite_frame_avx2, "AVX2");
}
#elif defined(__aarch64__)
TEST_F(CompositeKernels, NeonMatchesTheScalarRule) {
  expect_same_as_scalar(composite_frame_neon, "NEON");
}
#elif defined(__wasm_simd128__)
TEST_F(CompositeKernels, WasmSimdMatchesTheScalarRule) {
  expect_same_as_scalar(composite_frame_wasm_simd, "WebAssembly SIMD");
}
#endif

}  // namespace
