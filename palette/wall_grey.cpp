#include "palette/wall_grey.h"

std::uint8_t wall_grey(std::int32_t n) {
  std::int32_t step = n / 5 % 15;
  // Once the frame counter has wrapped negative, the truncating remainder
  // would run from -14 to 0 and the grey up to 441, past what the DAC holds;
  // keep the step in 0-14 so the pulse goes on.
  if (step < 0) step += 15;
  const std::int32_t from_centre = step - 7;
  return static_cast<std::uint8_t>(from_centre * from_centre);
}
