#include "platform/output/standard_streams.h"

// Bytes already, and always someone's to see or to redirect.
bool ready_standard_streams() { return true; }
