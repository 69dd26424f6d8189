// Where the 320 x 200 picture and its overscan border sit in a window.
#pragma once

struct Rect {
  int x, y, w, h;
};

struct PictureLayout {
  Rect monitor;  // the border and the picture: what a VGA monitor lights
  Rect picture;  // 320 x 200 shown at 4:3, pixels 1.2 times taller than wide
};

// The largest monitor of the VGA's shape that fits the output, centred; black
// bars fill the rest. The border is 4 picture pixels wide on every side.
PictureLayout layout_picture(int output_width, int output_height);
