/*
 * Draws the window in two passes. size_window_frame first works out the layout and how output
 * columns and rows fall on VGA pixels, and must run again whenever the output size changes.
 * compose_window_frame then stretches all VGA rows across into scaled_rows, and builds each output
 * row by copying one of them or blending two neighbours, with border and black around it.
 */
#include "platform/host/window_frame.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t Black = 0xFF000000u;

// Output pixel i of size covers source [i, i + 1) * source_size / size; it
// starts in one source pixel and, the scale being above 1, reaches at most
// into the next.
std::vector<AreaStep> area_steps(int size, int source_size) {
  // For 480 pixels from 320, pixel 1 covers 320 to 640 in 1/480ths: it starts in source 0, passes
  // the boundary at 480 by 160, and so takes 160 * 256 / 320 = 128 of source 1.
  std::vector<AreaStep> steps(size);
  for (int i = 0; i < size; ++i) {
    const std::int64_t begin = std::int64_t{i} * source_size;        // in 1/size source pixels
    const std::int64_t end = begin + source_size;
    const int source = static_cast<int>(begin / size);
    const std::int64_t boundary = std::int64_t{source + 1} * size;
    const std::int64_t into_next = std::max<std::int64_t>(0, end - boundary);
    steps[i] = {source, static_cast<std::uint32_t>(into_next * 256 / source_size)};
    // Nothing follows the last source pixel; a zero weight keeps the code that uses these steps
    // from reading past it.
    if (source + 1 >= source_size) steps[i].next_weight = 0;
  }
  return steps;
}

// The same steps grouped by the VGA pixel they start in.
std::vector<ColumnRun> column_runs(const std::vector<AreaStep>& steps) {
  // At 480 from 320, VGA pixel 0 gets one solid column and one shared at weight 128, and pixel 1
  // one solid column.
  std::vector<ColumnRun> runs(ScreenWidth, ColumnRun{0, 0});
  for (const AreaStep& step : steps) {
    ColumnRun& run = runs[step.source];
    if (step.next_weight == 0) {
      ++run.solid;
    } else {
      run.shared_weight = step.next_weight;
    }
  }
  return runs;
}

// a and b mixed, with weight/256 of b, channel by channel.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  // Red and blue go through one multiplication, since each has eight free bits above it for a
  // product of at most 255 * 256. The weights add up to 256, so two equal colours come out
  // unchanged.
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t red_blue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8 & 0xFF00FFu;
  const std::uint32_t green = ((a & 0xFF00u) * keep + (b & 0xFF00u) * weight) >> 8 & 0xFF00u;
  return Black | red_blue | green;
}

// An empty or reversed range draws nothing, as when the picture fills the monitor's width and
// leaves no border.
void fill(std::uint32_t* row, int from, int to, std::uint32_t colour) {
  if (from < to) std::fill(row + from, row + to, colour);
}

// Byte by byte, so that the compiler can do many pixels at once.
void blend_rows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight, int width,
                std::uint32_t* out) {
  const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
  const auto* b = reinterpret_cast<const std::uint8_t*>(lower);
  auto* target = reinterpret_cast<std::uint8_t*>(out);
  // Sixteen bits hold the largest sum, 255 * 256 = 65280. Alpha is mixed like the colours, so two
  // opaque rows stay opaque.
  const auto keep = static_cast<std::uint16_t>(256 - weight), take = static_cast<std::uint16_t>(weight);
  for (int i = 0; i < width * 4; ++i) {
    target[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * take) >> 8);
  }
}

// One VGA row through the DAC, scaled across.
void scale_row(const std::vector<ColumnRun>& runs, const std::uint32_t* palette, const std::uint8_t* pixels,
               std::uint32_t* out) {
  for (int x = 0; x < ScreenWidth; ++x) {
    const std::uint32_t colour = palette[pixels[x]];
    const ColumnRun& run = runs[x];
    for (int i = 0; i < run.solid; ++i) *out++ = colour;
    // The last VGA pixel has shared weight 0, so pixels[x + 1] stays within the row.
    if (run.shared_weight != 0) *out++ = blend(colour, palette[pixels[x + 1]], run.shared_weight);
  }
}

}  // namespace

void size_window_frame(WindowFrame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.layout = layout_picture(width, height);
  frame.columns = column_runs(area_steps(frame.layout.picture.w, ScreenWidth));
  frame.rows = area_steps(frame.layout.picture.h, ScreenHeight);
  // Allocated here, so composing a frame needs no allocation.
  frame.scaled_rows.assign(static_cast<std::size_t>(ScreenHeight) * frame.layout.picture.w, 0);
}

void compose_window_frame(WindowFrame& frame, const VgaState& vga, const std::uint32_t* border_lines,
                          int border_line_count, std::uint32_t* out, int pitch) {
  const Rect& monitor = frame.layout.monitor;
  const Rect& picture = frame.layout.picture;
  const int width = picture.w;

  // Scaled up front because several output rows draw on the same VGA row, and a blended one needs
  // two.
  for (int y = 0; y < ScreenHeight; ++y) {
    scale_row(frame.columns, vga.palette, vga.screen.pixels + y * ScreenWidth,
              frame.scaled_rows.data() + static_cast<std::size_t>(y) * width);
  }

  for (int y = 0; y < frame.height; ++y) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    if (y < monitor.y || y >= monitor.y + monitor.h) {
      fill(row, 0, frame.width, Black);
      continue;
    }
    const std::uint32_t border = border_lines[std::int64_t{y - monitor.y} * border_line_count / monitor.h];
    fill(row, 0, monitor.x, Black);
    fill(row, monitor.x + monitor.w, frame.width, Black);
    if (y < picture.y || y >= picture.y + picture.h) {
      fill(row, monitor.x, monitor.x + monitor.w, border);
      continue;
    }
    fill(row, monitor.x, picture.x, border);
    fill(row, picture.x + width, monitor.x + monitor.w, border);
    const AreaStep& step = frame.rows[y - picture.y];
    const std::uint32_t* upper = frame.scaled_rows.data() + static_cast<std::size_t>(step.source) * width;
    std::uint32_t* target = row + picture.x;
    // The last VGA row has weight 0 and is copied here, so upper + width below is a real row.
    if (step.next_weight == 0) {
      std::memcpy(target, upper, width * sizeof *target);
    } else {
      blend_rows(upper, upper + width, step.next_weight, width, target);
    }
  }
}
