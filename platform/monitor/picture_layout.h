// Where the 320 x 200 picture and its overscan border sit in a window.
#pragma once

// 320 x 200 on a 4:3 tube: each pixel 1.2 times taller than wide.
inline constexpr double PixelAspect = 1.2;
// The overscan border a VGA monitor lights on every side of the picture, in
// VGA pixels across (and 1.2 times that down).
inline constexpr int BorderPixels = 4;

struct Rect {
  int x, y, w, h;
};

struct PictureLayout {
  Rect monitor;  // the border and the picture: what a VGA monitor lights
  Rect picture;  // 320 x 200 shown at 4:3, pixels 1.2 times taller than wide
  // With integer scaling, the screen pixels across each VGA pixel; 0 when the
  // picture is scaled smoothly.
  int multiple = 0;
};

// How the picture fills a window larger than the VGA's own: Smooth is the
// largest monitor that fits, border and all; Integer the largest whole
// multiple k of the 4:3 picture, 320 x 240, every VGA pixel a block of whole
// screen pixels (k across, its row's height down), with the border in what
// room is left around it.
enum class PictureScaling { Smooth, Integer };

// Integer scaling's rows at multiple k: VGA row y starts at the screen row
// nearest 1.2 k y, counted from the picture's top, so that each VGA row is
// floor(1.2 k) or ceil(1.2 k) rows high and the 200 of them are 240 k, the
// tube's 4:3. vga_row is 0 to 200; 200 gives the picture's height.
int whole_row_top(int multiple, int vga_row);

// The largest monitor of the VGA's shape that fits the output, centred; black
// bars fill the rest. The border is 4 picture pixels wide on every side.
PictureLayout layout_picture(int output_width, int output_height,
                             PictureScaling scaling = PictureScaling::Smooth);
