// Sleeping on the monotonic clock, to the moment.
#pragma once

#include <cstdint>

// Sleeps until the monotonic clock reads deadline_ns, spinning only for the
// last moment.
void sleep_until_ns(std::int64_t deadline_ns);
