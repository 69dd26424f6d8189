// Mode 13h on the real VGA: the frame buffer at A0000h and the BIOS mode set.
#include "platform/dos/dos_services.h"
#include "platform/dos/real_mode.h"
#include "platform/platform.h"

Screen& screen() {
  constexpr std::uint32_t FrameBuffer = 0xA0000;
  return *at_linear_address<Screen>(FrameBuffer);
}

void set_video_mode(int mode) { bios_set_video_mode(mode); }
