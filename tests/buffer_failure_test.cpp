// When the game's memory cannot be had, it must say so and fail, without
// touching the display: a game that never ran is not a success.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "game/run_game.h"
#include "plasma/ring_table.h"
#include "plasma/shadow_buffer.h"
#include "platform/hosts/headless/headless.h"

namespace {

std::size_t refused_size = 0;

template <class Allocate>
void* unless_refused(std::size_t size, Allocate allocate) noexcept {
  if (size == refused_size) return nullptr;
  try {
    return allocate();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// The game obtains its buffers with nothrow new, the shadow buffer aligned
// to cache lines; refuse the chosen size either way.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return unless_refused(size, [&] { return ::operator new(size); });
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return unless_refused(size, [&] { return ::operator new(size, alignment); });
}

namespace {

TEST(BufferFailure, NoBufferMeansNoDisplaySwitchAndAFailingStatus) {
  for (std::size_t size : {sizeof(RingTable), sizeof(ShadowBuffer)}) {
    headless_reset();
    refused_size = size;
    testing::internal::CaptureStderr();
    const char* argv[] = {"plasmaworm"};
    const int status = run_game(1, argv);
    const std::string message = testing::internal::GetCapturedStderr();
    refused_size = 0;
    EXPECT_NE(status, 0) << size;
    EXPECT_TRUE(headless_mode_switches().empty()) << size;
    EXPECT_EQ(headless_palette_write_count(), 0u) << size;
    EXPECT_EQ(headless_output(), "") << size;
    EXPECT_NE(message.find("out of memory"), std::string::npos) << message;
    EXPECT_EQ(message.back(), '\n');
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
  }
}

}  // namespace
