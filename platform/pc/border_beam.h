// The overscan border as the beam draws it: each line shows palette entry 0
// as it was when the beam passed. With the "debug" timing bar the red share
// of the border is the share of the refresh period the game worked.
#pragma once

#include <cstdint>
#include <vector>

// The border's lines, top to bottom, are taken to be swept once in each
// refresh period, from one retrace to the next.
struct BorderBeam {
  std::uint32_t colour_at_retrace = 0xFF000000u;
  struct Change {
    std::int64_t since_retrace_ns;
    std::uint32_t colour;
  };
  std::vector<Change> changes;  // entry 0 writes since the retrace, in order
};

void record_border_colour(BorderBeam& beam, std::int64_t since_retrace_ns, std::uint32_t colour);

// Fills line_count lines with the colour each had as the beam passed it, over
// the period that ends now, and starts the next period.
void finish_border_period(BorderBeam& beam, std::uint32_t* lines, int line_count);
