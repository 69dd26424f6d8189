/*
 * Switches modes through the BIOS, then calls forget_dac_contents, because a BIOS mode set reloads
 * the palette.
 */
#include "platform/hosts/dos/dac.h"
#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/platform.h"

void set_video_mode(int mode) {
  bios_set_video_mode(mode);
  forget_dac_contents();
}
