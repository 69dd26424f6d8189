// Where the 320 x 200 picture and its overscan border sit in a window.
#pragma once

struct Rect {
  int x, y, w, h;
};

struct PictureLayout {
  Rect monitor;  // the border and the picture: what a VGA monitor lights
  Rect picture;  // 320 x 200 shown at 4:3, pixels 1.2 times taller than wide
};

// How the picture fills a window larger than the VGA's own: Smooth is the
// largest monitor that fits, border and all; Integer the largest whole
// multiple of the 4:3 picture, 320 x 240, so that every VGA column is as wide
// as every other, with the border in what room is left around it.
enum class PictureScaling { Smooth, Integer };

// The largest monitor of the VGA's shape that fits the output, centred; black
// bars fill the rest. The border is 4 picture pixels wide on every side.
PictureLayout layout_picture(int output_width, int output_height,
                             PictureScaling scaling = PictureScaling::Smooth);
