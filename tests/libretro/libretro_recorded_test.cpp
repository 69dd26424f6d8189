// The core's picture and save state after a kept game's frames, against the
// SHA-256 recorded for them: the same bytes from the core on every CPU, so a
// state saved on a PC loads on a Raspberry Pi and plays on the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/libretro/core_frontend.h"
#include "tools/replay/sha256.h"

namespace {

// Steered about the field (the worm still alive at frame 480, at (130, 130))
// for long enough that the trail, the band and the layers have all moved.
const std::string Steered = "plasmaworm game\nwords:\nkeys: 0:52,90:56,180:54,300:50,420:52\n";

TEST(LibretroRecorded, PictureAndStateAreTheRecordedBytes) {
  CoreFrontend core;
  ASSERT_TRUE(core.load_kept_game(Steered));
  for (int frame = 0; frame < 480; ++frame) core.run();
  const std::vector<std::uint32_t>& pixels = core.picture.pixels;
  EXPECT_EQ(sha256_hex(pixels.data(), pixels.size() * sizeof(pixels[0])),
            "242daf202bb8e84bc53a65e368f5b2625e5b5791bd5284daa786450bbfa1810f");
  const std::vector<std::uint8_t> state = core.save();
  EXPECT_EQ(sha256_hex(state.data(), state.size()),
            "18d97303ebf350fbcd04587b1c7f3c3dbd8bb376b9f12347241678c910f02e05");
}

}  // namespace
