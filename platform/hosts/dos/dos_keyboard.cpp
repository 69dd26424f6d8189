// The keyboard through DOS. Ctrl-C and Ctrl-Break, which DOS checks for in
// both calls, get its default treatment.
#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/platform.h"

int key_available() { return dos_input_status(); }

int read_key() { return dos_read_character(); }
