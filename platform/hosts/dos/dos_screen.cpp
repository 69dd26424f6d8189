#include "platform/hosts/dos/runtime/real_mode.h"
#include "platform/platform.h"

// Mode 13h's frame buffer, at A0000h on every VGA.
Screen& screen() {
  constexpr std::uint32_t FrameBuffer = 0xA0000;
  return *at_linear_address<Screen>(FrameBuffer);
}
