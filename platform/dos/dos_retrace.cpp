#include "platform/dos/vga.h"
#include "platform/platform.h"

// A wait that starts during a retrace waits for the next one.
void wait_vertical_retrace() {
  while (in_vertical_retrace()) {
  }
  while (!in_vertical_retrace()) {
  }
}
