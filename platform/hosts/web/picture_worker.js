// The monitor scaled by the browser, drawn off the page's main thread: each
// picture the page hands over (the VGA's 320 x 200 through the DAC and the
// border's 416 lines) is laid out as the beam draws it, each row twice as in
// mode 13h's double scan, 328 x 416 with the border 4 pixels wide and 8 lines
// tall; then it is blown up by whole pixels, each pixel an equal block, into
// the page's canvas, which the browser scales the rest of the way to the
// monitor's box on the screen.
//
// The worker runs this function's source alone, from a blob: it is part of
// the page's own script, and needs no fetch of its own.
export function drawPictures() {
  const Width = 328, Lines = 416, Border = 4, BorderLines = 8;
  const laidOut = new ImageData(Width, Lines);
  const rows = new Uint32Array(laidOut.data.buffer);
  const small = new OffscreenCanvas(Width, Lines).getContext("2d");
  let shown = null;

  // The picture's pixels and the border's colours, RGBA, into laidOut: the
  // border's colour on the whole of each of its lines, the picture over it.
  function layOut(pixels, border) {
    const picture = new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4);
    const lines = new Uint32Array(border.buffer, border.byteOffset, border.length / 4);
    const pictureWidth = Width - 2 * Border;
    for (let line = 0; line < Lines; line++) {
      const row = rows.subarray(line * Width, (line + 1) * Width);
      const row13h = (line - BorderLines) >> 1;
      if (line < BorderLines || line >= Lines - BorderLines) {
        row.fill(lines[line]);
      } else {
        row.fill(lines[line], 0, Border);
        row.set(picture.subarray(row13h * pictureWidth, (row13h + 1) * pictureWidth), Border);
        row.fill(lines[line], Width - Border);
      }
    }
  }

  // { canvas }: the page's canvas, handed over once; { pixels, border, across,
  // down }: a picture, to be blown up across x down times, whose buffers go
  // back to the page once it is drawn.
  addEventListener("message", ({ data }) => {
    if (data.canvas) {
      shown = data.canvas.getContext("2d", { alpha: false });
      return;
    }
    const { pixels, border, across, down } = data;
    layOut(pixels, border);
    small.putImageData(laidOut, 0, 0);
    if (shown.canvas.width !== across * Width || shown.canvas.height !== down * Lines) {
      Object.assign(shown.canvas, { width: across * Width, height: down * Lines });
    }
    // A new size resets the context: set every time, it is never lost.
    shown.imageSmoothingEnabled = false;
    shown.drawImage(small.canvas, 0, 0, shown.canvas.width, shown.canvas.height);
    postMessage({ pixels, border }, [pixels.buffer, border.buffer]);
  });
}
