/*
 * Waits for the next retrace by polling the VGA's input status port.
 */
#include "platform/hosts/dos/vga.h"
#include "platform/platform.h"

void wait_vertical_retrace() { wait_for_next_retrace(); }
