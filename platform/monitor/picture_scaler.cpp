#include "platform/monitor/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace {

// Output pixel i of size covers source [i, i + 1) * source_size / size; it
// starts in one source pixel and, scaled up, reaches at most into the next.
// Scaled down (a window smaller than the VGA's picture), each output pixel
// just takes the pixel under its centre.
std::vector<AreaStep> area_steps(int size, int source_size) {
  std::vector<AreaStep> steps(size);
  for (int i = 0; i < size; ++i) {
    if (size < source_size) {
      steps[i] = {static_cast<int>((2 * std::int64_t{i} + 1) * source_size / (2 * size)), 0};
      continue;
    }
    const std::int64_t begin = std::int64_t{i} * source_size;  // in 1/size source pixels
    const std::int64_t end = begin + source_size;
    const int source = static_cast<int>(begin / size);
    const std::int64_t into_next = std::max<std::int64_t>(0, end - std::int64_t{source + 1} * size);
    steps[i] = {source, source + 1 < source_size
                            ? static_cast<std::uint32_t>(into_next * 256 / source_size)
                            : 0};
  }
  return steps;
}

// The same steps grouped by the VGA pixel they start in.
std::vector<ColumnRun> column_runs(const std::vector<AreaStep>& steps, int source_size) {
  std::vector<ColumnRun> runs(source_size, ColumnRun{0, 0});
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
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t red_blue =
      ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8 & 0xFF00FFu;
  const std::uint32_t green = ((a & 0xFF00u) * keep + (b & 0xFF00u) * weight) >> 8 & 0xFF00u;
  return 0xFF000000u | red_blue | green;
}

// Byte by byte, so that the compiler can do many pixels at once.
void blend_rows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
                int width, std::uint32_t* out) {
  const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
  const auto* b = reinterpret_cast<const std::uint8_t*>(lower);
  auto* target = reinterpret_cast<std::uint8_t*>(out);
  const auto keep = static_cast<std::uint16_t>(256 - weight),
             take = static_cast<std::uint16_t>(weight);
  for (int i = 0; i < width * 4; ++i) {
    target[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * take) >> 8);
  }
}

// Integer scaling's rows at a multiple: each VGA row over its own whole rows.
std::vector<AreaStep> whole_rows(int multiple) {
  std::vector<AreaStep> rows(whole_row_top(multiple, ScreenHeight));
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int row = whole_row_top(multiple, y); row < whole_row_top(multiple, y + 1); ++row)
      rows[row] = {y, 0};
  }
  return rows;
}

}  // namespace

void size_picture_scaler(PictureScaler& scaler, int width, int height) {
  scaler.width = width;
  scaler.height = height;
  scaler.columns = column_runs(area_steps(width, ScreenWidth), ScreenWidth);
  scaler.rows = area_steps(height, ScreenHeight);
  scaler.scaled_rows.assign(static_cast<std::size_t>(ScreenHeight) * width, 0);
}

void size_picture_scaler(PictureScaler& scaler, const PictureLayout& layout) {
  size_picture_scaler(scaler, layout.picture.w, layout.picture.h);
  // Across, a whole multiple of 320 is blended nowhere by area already.
  if (layout.multiple > 0) scaler.rows = whole_rows(layout.multiple);
}

void scale_picture_rows(PictureScaler& scaler, const VgaState& vga) {
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* pixels = vga.screen.pixels + y * ScreenWidth;
    std::uint32_t* out = scaler.scaled_rows.data() + static_cast<std::size_t>(y) * scaler.width;
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint32_t colour = vga.palette[pixels[x]];
      const ColumnRun& run = scaler.columns[x];
      out = std::fill_n(out, run.solid, colour);
      if (run.shared_weight != 0)
        *out++ = blend(colour, vga.palette[pixels[x + 1]], run.shared_weight);
    }
  }
}

void write_picture_row(const PictureScaler& scaler, int y, std::uint32_t* out) {
  const AreaStep& step = scaler.rows[y];
  const std::uint32_t* upper =
      scaler.scaled_rows.data() + static_cast<std::size_t>(step.source) * scaler.width;
  if (step.next_weight == 0) {
    std::memcpy(out, upper, scaler.width * sizeof *out);
  } else {
    blend_rows(upper, upper + scaler.width, step.next_weight, scaler.width, out);
  }
}
