/*
 * Remembers the colour last written to each DAC entry and skips a write that repeats it.
 */
#include "platform/hosts/dos/dac.h"

#include <cstring>

#include "platform/hosts/dos/vga.h"

namespace {

struct DacContents {
  std::uint8_t colour[256][3];
  bool known[256];
};

DacContents dac;

}  // namespace

void update_dac_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::uint8_t* colour = dac.colour[index];
  // Without known, a first black would match the zeroed table and never be written.
  if (dac.known[index] && colour[0] == red && colour[1] == green && colour[2] == blue) return;
  write_dac_entry(index, red, green, blue);
  colour[0] = red;
  colour[1] = green;
  colour[2] = blue;
  dac.known[index] = true;
}

void forget_dac_contents() { std::memset(dac.known, 0, sizeof dac.known); }
