// The compositor's wide kernels against the one-pixel one, on any frame the
// input describes: the offsets of the three layers, m0, and a shadow of
// trail, band-eaten trail, zeros and plasma, for several frames in a row.
// Every kernel this CPU can run, SSE2 included where AVX2 is there too, must
// give the scalar kernel's bytes in the Screen and the ShadowBuffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "plasma/composite_kernels.h"

namespace {

using Kernel = void (*)(const RingTable&, const LayerOffsets&, std::uint8_t, Screen&,
                        ShadowBuffer&);

struct Frame {
  Screen screen;
  ShadowBuffer shadow;
};

const RingTable& table() {
  static const std::unique_ptr<RingTable> ring = [] {
    auto t = std::make_unique<RingTable>();
    std::mt19937 random(14);
    for (std::uint8_t& entry : t->entries) entry = static_cast<std::uint8_t>(1 + random() % 84);
    return t;
  }();
  return *ring;
}

// The input's bytes one at a time, zeros once it runs out.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size, at = 0;
  unsigned next() { return at < size ? data[at++] : 0; }
  unsigned next16() { return next() | next() << 8; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  auto start = std::make_unique<Frame>();
  std::mt19937 random(in.next16());
  const unsigned trail_share = in.next();
  for (std::uint8_t& pixel : start->shadow.pixels) {
    const unsigned kind = random() % 256;
    pixel = kind < trail_share ? 254
            : kind % 8 == 0    ? static_cast<std::uint8_t>(252 + random() % 4)
            : kind % 8 == 1    ? 0
                               : static_cast<std::uint8_t>(3 + random() % 250);
  }
  std::memcpy(start->screen.pixels, start->shadow.pixels, ScreenSize);

  std::vector<std::pair<const char*, Kernel>> kernels;
#if defined(__x86_64__)
  kernels.push_back({"sse2", composite_frame_sse2});
  if (cpu_has_avx2()) kernels.push_back({"avx2", composite_frame_avx2});
#endif
  auto expected = std::make_unique<Frame>(*start);
  std::vector<std::unique_ptr<Frame>> actual;
  for (std::size_t k = 0; k < kernels.size(); ++k)
    actual.push_back(std::make_unique<Frame>(*start));
  const int frames = 1 + static_cast<int>(in.next() % 4);
  for (int f = 0; f < frames; ++f) {
    LayerOffsets offsets{};
    for (std::int32_t& offset : offsets.offset) {
      offset = static_cast<std::int32_t>(in.next16() % 201) * RingTableWidth +
               static_cast<std::int32_t>(in.next16() % 321);
    }
    const auto m0 = static_cast<std::uint8_t>(in.next());
    composite_frame_scalar(table(), offsets, m0, expected->screen, expected->shadow);
    for (std::size_t k = 0; k < kernels.size(); ++k) {
      kernels[k].second(table(), offsets, m0, actual[k]->screen, actual[k]->shadow);
      if (std::memcmp(expected->shadow.pixels, actual[k]->shadow.pixels, ScreenSize) != 0 ||
          std::memcmp(expected->screen.pixels, actual[k]->screen.pixels, ScreenSize) != 0) {
        std::fprintf(stderr, "the %s kernel differs from the scalar one\n", kernels[k].first);
        std::abort();
      }
    }
  }
  return 0;
}
