// Every compositor kernel the CPU can run gives the bytes of the one-pixel rule.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "plasma/composite_kernels.h"

namespace {

struct Frame {
  Screen screen;
  ShadowBuffer shadow;
};

using Kernel = void (*)(const RingTable&, const LayerOffsets&, std::uint8_t, Screen&,
                        ShadowBuffer&);

class CompositeKernels : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = std::make_unique<RingTable>();
    for (std::uint8_t& entry : table_->entries)
      entry = static_cast<std::uint8_t>(1 + random_() % 84);
  }

  // Offsets anywhere within the bounds the layer motion keeps to, corners too.
  LayerOffsets random_offsets(int round) {
    LayerOffsets offsets{};
    for (std::int32_t& offset : offsets.offset) {
      const int row = round == 0 ? 0 : round == 1 ? 200 : static_cast<int>(random_() % 201);
      const int column = round == 0 ? 0 : round == 1 ? 320 : static_cast<int>(random_() % 321);
      offset = row * RingTableWidth + column;
    }
    return offsets;
  }

  // A shadow mixing trail, what the band leaves on it (252, 253, 255),
  // plasma sums and the zeros of the first frame; the Screen shows the same.
  // Trail lies on 3 pixels in 8, or, sparse, on one in 64, as in a played
  // field, where most vectors hold none and the kernels skip the trail's rule.
  std::unique_ptr<Frame> random_frame(bool sparse_trail) {
    auto frame = std::make_unique<Frame>();
    for (std::uint8_t& pixel : frame->shadow.pixels) {
      unsigned kind = random_() % 8;
      if (kind < 3 && sparse_trail && random_() % 24 != 0) kind = 5;
      pixel = kind < 3    ? 254
              : kind == 3 ? static_cast<std::uint8_t>(252 + random_() % 4)
              : kind == 4 ? 0
                          : static_cast<std::uint8_t>(3 + random_() % 250);
    }
    std::memcpy(frame->screen.pixels, frame->shadow.pixels, ScreenSize);
    return frame;
  }

  void expect_same_as_scalar(Kernel kernel, const char* name) {
    for (int round = 0; round < 8; ++round) {
      const LayerOffsets offsets = random_offsets(round / 2);
      const auto start = random_frame(round % 2 == 1);
      for (int m0 = 0; m0 <= 255; ++m0) {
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
TEST_F(CompositeKernels, Sse2MatchesTheScalarRule) {
  expect_same_as_scalar(composite_frame_sse2, "SSE2");
}

TEST_F(CompositeKernels, Avx2MatchesTheScalarRule) {
  if (!cpu_has_avx2()) GTEST_SKIP() << "this CPU has no AVX2";
  expect_same_as_scalar(composite_frame_avx2, "AVX2");
}
#elif defined(__wasm_simd128__)
TEST_F(CompositeKernels, WasmSimdMatchesTheScalarRule) {
  expect_same_as_scalar(composite_frame_wasm_simd, "WebAssembly SIMD");
}
#endif

}  // namespace
