#include "platform/hosts/desktop/sdl/sdl_picture.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/hosts/desktop/sdl/software_renderer.h"
#include "platform/monitor/picture_layout.h"
#include "platform/pc/dac_colours.h"

namespace {

// Overscan above and below the 400 scanlines of the picture.
constexpr int OverscanLines = (BorderLines - 2 * ScreenHeight) / 2;

SDL_Texture* make_texture(SDL_Renderer* renderer, int width, int height, SDL_ScaleMode scale) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture) SDL_SetTextureScaleMode(texture, scale);
  return texture;
}

// The textures for the picture of a layout: made anew when its prescale
// changes. Integer scaling, and a place that is a whole multiple of
// 320 x 200, take the picture as it is, without smoothing.
bool fit_textures(SdlPicture& shown, SDL_Renderer* renderer, const PictureLayout& layout) {
  if (!shown.most_prescale) shown.most_prescale = draws_in_software(renderer) ? 1 : 2;
  const Rect& place = layout.picture;
  const bool whole =
      layout.multiple > 0 || (place.w % ScreenWidth == 0 && place.h % ScreenHeight == 0);
  const int most = shown.most_prescale;
  const int x = whole ? 1 : std::min(most, (place.w + ScreenWidth - 1) / ScreenWidth);
  const int y = whole ? 1 : std::min(most, (place.h + ScreenHeight - 1) / ScreenHeight);
  if (!shown.border) shown.border = make_texture(renderer, 1, BorderLines, SDL_ScaleModeNearest);
  if (!shown.picture || shown.prescale_x != x || shown.prescale_y != y || shown.smooth == whole) {
    if (shown.picture) SDL_DestroyTexture(shown.picture);
    shown.picture = make_texture(renderer, ScreenWidth * x, ScreenHeight * y,
                                 whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    shown.prescale_x = x;
    shown.prescale_y = y;
    shown.smooth = !whole;
  }
  return shown.picture && shown.border;
}

// One VGA row, each pixel Across times.
template <int Across>
void widen_row(const std::uint32_t* vga, std::uint32_t* out) {
  for (int x = 0; x < ScreenWidth; ++x) {
    for (int k = 0; k < Across; ++k) out[x * Across + k] = vga[x];
  }
}

// Each VGA pixel as a block of prescale_x by prescale_y.
void prescale(const SdlPicture& shown, std::uint8_t* out, int pitch) {
  // A prescale is 1 or 2.
  const auto widen = shown.prescale_x == 2 ? widen_row<2> : widen_row<1>;
  const std::size_t row_bytes = sizeof(std::uint32_t) * ScreenWidth * shown.prescale_x;
  for (int y = 0; y < ScreenHeight; ++y) {
    std::uint8_t* first = out + static_cast<std::ptrdiff_t>(y) * shown.prescale_y * pitch;
    widen(shown.through_dac + y * ScreenWidth, reinterpret_cast<std::uint32_t*>(first));
    for (int copy = 1; copy < shown.prescale_y; ++copy)
      std::memcpy(first + copy * pitch, first, row_bytes);
  }
}

// The border around the picture, not under it: the overscan lines above and
// below, and the picture's own 400 scanlines at its sides.
void draw_border(SDL_Renderer* renderer, SDL_Texture* border, const PictureLayout& layout) {
  const Rect& m = layout.monitor;
  const Rect& p = layout.picture;
  const SDL_Rect above{0, 0, 1, OverscanLines}, beside{0, OverscanLines, 1, 2 * ScreenHeight},
      below{0, OverscanLines + 2 * ScreenHeight, 1, OverscanLines};
  const SDL_Rect top{m.x, m.y, m.w, p.y - m.y}, bottom{m.x, p.y + p.h, m.w, m.y + m.h - p.y - p.h},
      left{m.x, p.y, p.x - m.x, p.h}, right{p.x + p.w, p.y, m.x + m.w - p.x - p.w, p.h};
  SDL_RenderCopy(renderer, border, &above, &top);
  SDL_RenderCopy(renderer, border, &below, &bottom);
  SDL_RenderCopy(renderer, border, &beside, &left);
  SDL_RenderCopy(renderer, border, &beside, &right);
}

// The layout is the monitor's frame's, kept to the output's size, so that a
// screenshot takes the picture at the size the window shows it.
const PictureLayout& layout_in(SDL_Renderer* renderer, Monitor& monitor) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (monitor.window.width != width || monitor.window.height != height)
    size_window_image(monitor.window, width, height);
  return monitor.window.layout;
}

// Integer scaling: each VGA row stretched without smoothing over the whole
// screen rows the layout gives it, so that no screen pixel takes two.
void draw_whole_rows(SDL_Renderer* renderer, SDL_Texture* picture, const PictureLayout& layout) {
  const Rect& p = layout.picture;
  for (int y = 0; y < ScreenHeight; ++y) {
    const int top = whole_row_top(layout.multiple, y);
    const SDL_Rect row{0, y, ScreenWidth, 1};
    const SDL_Rect band{p.x, p.y + top, p.w, whole_row_top(layout.multiple, y + 1) - top};
    SDL_RenderCopy(renderer, picture, &row, &band);
  }
}

void draw(const SdlPicture& shown, SDL_Renderer* renderer, const PictureLayout& layout) {
  const SDL_Rect place{layout.picture.x, layout.picture.y, layout.picture.w, layout.picture.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  draw_border(renderer, shown.border, layout);
  if (layout.multiple > 0)
    draw_whole_rows(renderer, shown.picture, layout);
  else
    SDL_RenderCopy(renderer, shown.picture, nullptr, &place);
  SDL_RenderPresent(renderer);
}

// The picture's texture, fitted to place and locked for writing; null where
// it cannot be.
std::uint8_t* lock_picture(SdlPicture& shown, SDL_Renderer* renderer, const PictureLayout& layout,
                           int& pitch) {
  void* pixels = nullptr;
  if (!fit_textures(shown, renderer, layout) ||
      SDL_LockTexture(shown.picture, nullptr, &pixels, &pitch) != 0)
    return nullptr;
  return static_cast<std::uint8_t*>(pixels);
}

// The picture as the DAC shows it into its locked texture, and the border's
// lines into theirs.
void send_picture(SdlPicture& shown, std::uint8_t* pixels, int pitch, const std::uint32_t* border) {
  prescale(shown, pixels, pitch);
  SDL_UnlockTexture(shown.picture);
  SDL_UpdateTexture(shown.border, nullptr, border, sizeof border[0]);
}

}  // namespace

void present_sdl_picture(SdlPicture& shown, SDL_Renderer* renderer, Monitor& monitor) {
  const PictureLayout& layout = layout_in(renderer, monitor);
  int pitch = 0;
  std::uint8_t* pixels = lock_picture(shown, renderer, layout, pitch);
  if (!pixels) return;
  take_monitor_picture(monitor, shown.through_dac, ScreenWidth);
  send_picture(shown, pixels, pitch, monitor.border_lines);
  draw(shown, renderer, layout);
}

void prime_sdl_picture(SdlPicture& shown, SDL_Renderer* renderer, Monitor& monitor) {
  const PictureLayout& layout = layout_in(renderer, monitor);
  int pitch = 0;
  std::uint8_t* pixels = lock_picture(shown, renderer, layout, pitch);
  if (!pixels) return;
  constexpr std::uint32_t Black = dac_to_argb(0, 0, 0);
  std::fill(std::begin(shown.through_dac), std::end(shown.through_dac), Black);
  std::uint32_t border[BorderLines];
  std::fill(std::begin(border), std::end(border), Black);
  send_picture(shown, pixels, pitch, border);
  draw(shown, renderer, layout);
}

void redraw_sdl_picture(const SdlPicture& shown, SDL_Renderer* renderer, Monitor& monitor) {
  if (shown.picture && shown.border) draw(shown, renderer, layout_in(renderer, monitor));
}

void release_sdl_picture(SdlPicture& shown) {
  for (SDL_Texture* texture : {shown.picture, shown.border}) {
    if (texture) SDL_DestroyTexture(texture);
  }
  shown.picture = shown.border = nullptr;
  shown.prescale_x = shown.prescale_y = shown.most_prescale = 0;
}
