/*
 * Passes palette entries on to write_dac_entry and keeps a copy of each, until the copies are
 * forgotten.
 */
#include "platform/hosts/dos/dac.h"

#include <cstring>

#include "platform/hosts/dos/vga.h"

DacEntry dac_contents[256];

void write_dac_entry_kept(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) {
  write_dac_entry(index, red, green, blue);
  dac_contents[index] = {red, green, blue, 0};
}

// A forgotten entry matches no kept one, whose fourth field is 0, not 0xFF bytes.
void forget_dac_contents() { std::memset(dac_contents, 0xFF, sizeof dac_contents); }

namespace {

// Nothing is known before the first mode set either.
struct UnknownAtStart {
  UnknownAtStart() { forget_dac_contents(); }
} unknown_at_start;

}  // namespace
