// plasmaworm-dos-maths-sweep [THREADS]: checks that the DOS build's maths give
// the native layer positions, band and trail colour for every one of the 2^32
// frame counters, and that its ring table is the native one.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "palette/trail_colour.h"
#include "tools/dos_maths/dos_maths.h"
#include "tools/dos_maths/frame_maths.h"

namespace {

// Both sides go through the same template and differ only in the functions passed, and the
// comparison is exact, with no tolerance.
bool same_frame_maths(std::int32_t frame) {
  return frame_maths(frame, compute_layer_offsets, band_for_frame, trail_colour) ==
         frame_maths(frame, dos_compute_layer_offsets, dos_band_for_frame, dos_trail_colour);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A word that is not a number reads as 0 and so ends in the usage message.
  const int threads = argc > 1 ? std::atoi(argv[1]) : 6;
  if (threads < 1) {
    std::fprintf(stderr, "usage: plasmaworm-dos-maths-sweep [THREADS]\n");
    return 2;
  }

  auto native_table = std::make_unique<RingTable>();
  auto dos_table = std::make_unique<RingTable>();
  build_ring_table(*native_table);
  dos_build_ring_table(*dos_table);
  const bool same_table =
      std::memcmp(native_table->entries, dos_table->entries, RingTableSize) == 0;
  std::printf("ring table: %s\n", same_table ? "identical" : "DIFFERS");

  // Frames handed out in blocks of 2^20, counted from INT32_MIN.
  constexpr std::uint64_t Block = 1 << 20;
  constexpr std::uint64_t Frames = std::uint64_t{1} << 32;
  // 64 bits wide, because the count must reach 2^32 and then goes one block further for each
  // worker that finds nothing left.
  std::atomic<std::uint64_t> next_block{0};
  std::atomic<std::uint64_t> differing{0};
  std::mutex report;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // fetch_add returns the value before the addition, so no two workers get the same block.
      // Frames is a whole number of blocks, so the last one ends exactly at 2^32.
      for (std::uint64_t start; (start = next_block.fetch_add(Block)) < Frames;) {
        for (std::uint64_t i = start; i < start + Block; ++i) {
          // Flipping the top bit turns 0 into INT32_MIN, 2^31 into 0 and 2^32 - 1 into INT32_MAX.
          const auto frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(i) ^ 0x80000000u);
          if (same_frame_maths(frame)) continue;
          // The first 20 differences are printed; later ones are only counted.
          if (differing.fetch_add(1) < 20) {
            const std::lock_guard<std::mutex> lock(report);
            std::printf("frame %d differs\n", frame);
          }
        }
      }
    });
  }
  // The workers hold references to main's locals, and the total is final only once all have ended.
  for (std::thread& worker : workers) worker.join();
  std::printf("frame counters: %llu checked, %llu differ\n",
              static_cast<unsigned long long>(Frames),
              static_cast<unsigned long long>(differing.load()));
  return same_table && differing == 0 ? 0 : 1;
}
