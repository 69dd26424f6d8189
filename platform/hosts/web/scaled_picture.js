import { drawPictures } from "./picture_worker.js";

// The monitor scaled by the browser, for a machine whose WebGL is drawn on
// the CPU: there the GPU's route costs the page's main thread more than the
// whole game. The page hands each picture to a worker (drawPictures), which
// blows it up by whole pixels on a canvas of its own, off the main thread,
// and the browser scales that canvas to the monitor's box as a classic
// port's 320 x 200 canvas is scaled: the main thread's share is a copy of
// the picture and a message, less than a putImageData of it.

// The monitor as the worker lays it out: the picture's 320 pixels and 400
// lines (200 rows, each drawn twice), and the border 4 pixels wide and 8
// lines tall around it.
const PictureWidth = 320, PictureLines = 400, Border = 4, BorderLines = 8;
const Width = PictureWidth + 2 * Border, Lines = PictureLines + 2 * BorderLines;

// The picture's RGBA bytes and the border's, in buffers that go to the worker
// and come back: two, so that one can be filled while the other is drawn.
const buffers = () => ({ pixels: new Uint8Array(320 * 200 * 4), border: new Uint8Array(Lines * 4) });

// Whether this browser can draw a canvas from a worker.
export const canScalePicture = () =>
  typeof Worker === "function" && typeof HTMLCanvasElement.prototype.transferControlToOffscreen === "function";

// A canvas of the worker's under screen, in stage, and its show(); drawn()
// is called for each picture the worker has drawn. A picture that comes
// while the worker still draws the last two waits for the next free buffer,
// and is dropped for a newer one: the last picture is always drawn.
export function openScaledPicture(stage, screen, drawn) {
  const canvas = document.createElement("canvas");
  canvas.id = "scaled";
  canvas.setAttribute("aria-hidden", "true");
  stage.insertBefore(canvas, screen);
  const source = new Blob([`(${drawPictures})();`], { type: "text/javascript" });
  const worker = new Worker(URL.createObjectURL(source));
  const offscreen = canvas.transferControlToOffscreen();
  worker.postMessage({ canvas: offscreen }, [offscreen]);
  const free = [buffers(), buffers()];
  const waiting = { ...buffers(), monitor: null };
  let box = "";

  // The canvas over the monitor, placed by its picture [x, y, w, h] in
  // screen's pixels: the picture falls on the pixels the layout gives it,
  // and the border around it is as wide as the beam draws it, to a fraction
  // of a pixel of the layout's whole ones.
  function place(picture) {
    // The layout's pixels are the canvas's own, which fill screen's box.
    const cssPixel = screen.getBoundingClientRect().width / screen.width;
    const [x, y, w, h] = picture.map(value => value * cssPixel);
    const border = [w * Border / PictureWidth, h * BorderLines / PictureLines];
    const next = [x - border[0], y - border[1], w + 2 * border[0], h + 2 * border[1]];
    if (next.join() === box) return;
    box = next.join();
    const [left, top, width, height] = next.map(value => `${value}px`);
    Object.assign(canvas.style, { left, top, width, height });
  }

  // Hands the picture to the worker in a free buffer, blown up by the
  // largest whole multiple that fits the monitor's box (at least one).
  function send(pixels, border, monitor, picture) {
    const buffer = free.pop();
    place(picture);
    buffer.pixels.set(pixels);
    buffer.border.set(border);
    const across = Math.max(1, Math.floor(monitor[2] / Width)), down = Math.max(1, Math.floor(monitor[3] / Lines));
    worker.postMessage({ ...buffer, across, down }, [buffer.pixels.buffer, buffer.border.buffer]);
  }

  worker.addEventListener("message", ({ data }) => {
    free.push(data);
    drawn();
    if (waiting.monitor) send(waiting.pixels, waiting.border, waiting.monitor, waiting.picture);
    waiting.monitor = null;
  });
  return {
    show(pixels, border, monitor, picture) {
      if (free.length > 0) {
        send(pixels, border, monitor, picture);
      } else {
        waiting.pixels.set(pixels);
        waiting.border.set(border);
        Object.assign(waiting, { monitor, picture });
      }
    },
  };
}
