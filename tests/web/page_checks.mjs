// What the browser tests share: the built site served on 127.0.0.1, the
// browser they drive, the page's moments (the title card, the end), and the
// replay tool's pictures and summaries that the page's games are held against.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay>
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serveSite } from "./site_server.mjs";

export const site = process.env.SITE;
export const replay = process.env.REPLAY;

export const credit = "\r\nThis plasma was made by Morlu / VKD\r\n\r\n";

// Each test's limit: a game of the replay's keys lasts a few seconds.
export const timeouts = { timeout: 60_000 };

// Headless Chromium, as the tests drive it.
export function launchChromium() {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  return chromium.launch({
    executablePath,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}

// { server, browser, origin }: the site's server and a browser to visit it.
export async function openBrowser() {
  assert.ok(site && replay, "set SITE and REPLAY");
  const { server, origin } = await serveSite(site);
  return { server, browser: await launchChromium(), origin };
}

// The same for the tests of one file: opened before them, closed after.
// Until then the session is empty.
export function useBrowser() {
  const session = {};
  before(async () => Object.assign(session, await openBrowser()));
  after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  return session;
}

// A machine whose WebGL2 is drawn by a GPU, for the pages of context: here
// Chromium draws it on the CPU (SwiftShader), and a page that reads that
// renderer's name takes the browser's route to the picture instead.
export function onHardwareGpu(context) {
  return context.addInitScript(() => {
    const UnmaskedRenderer = 0x9246;  // WEBGL_debug_renderer_info's UNMASKED_RENDERER_WEBGL
    const getParameter = WebGL2RenderingContext.prototype.getParameter;
    WebGL2RenderingContext.prototype.getParameter = function (name) {
      return name === UnmaskedRenderer ? "ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)"
                                       : getParameter.call(this, name);
    };
  });
}

// The page hidden (another tab, a minimised window) or shown again, as a
// browser says it: document.hidden and visibilityState, and a
// visibilitychange event.
export async function setHidden(page, hidden) {
  await page.evaluate(hidden => {
    for (const [name, value] of [["hidden", hidden], ["visibilityState", hidden ? "hidden" : "visible"]]) {
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The title card, its module loaded: the next move starts the game.
export async function waitForTitleCard(page) {
  await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0);
  assert.equal(await page.isVisible("#card"), true, "the title card is shown");
}

export async function waitForEnd(page, timeout = 10000) {
  await page.waitForFunction(() => window.plasmaworm.ended, null, { timeout });
  return page.textContent("#credit");
}

// A square spiral outwards, legs 10, 10, 20, 20, 30, ... frames long: it
// never meets its own trail, so without the band the game goes on for long.
export function spiral() {
  const keys = [];
  let frame = 0;
  for (let leg = 0; leg < 30; leg++) {
    frame += 10 * ((leg >> 1) + 1);
    keys.push(`${frame}:${"4268".charCodeAt(leg % 4)}`);
  }
  return keys.join(",");
}

// The red, green and blue of the canvas pixel at (x, y).
export const rgbAt = ({ width, data }, x, y) => [...data.subarray(4 * (y * width + x), 4 * (y * width + x) + 3)];

// The replay's picture of a frame: the Screen through the DAC, 320 x 200,
// red, green and blue bytes.
export function replayPicture(keys, words, frame) {
  const file = `${process.env.TMPDIR ?? "/tmp"}/plasmaworm-picture-${process.pid}.png`;
  execFileSync(replay, ["--keys", keys, "--png", file, "--at", String(frame), "--", ...words]);
  return readPng(readFileSync(file));
}

// An 8-bit RGB or RGBA PNG, not interlaced, as the replay and the browsers'
// screenshots write it, undone row by row from its filters: its red, green
// and blue bytes.
export function readPng(png) {
  const data = [];
  let width = 0, height = 0, channels = 3;
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    const type = png.toString("latin1", at + 4, at + 8), body = png.subarray(at + 8, at + 8 + png.readUInt32BE(at));
    if (type === "IHDR") {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      assert.ok(body[8] === 8 && [2, 6].includes(body[9]) && body[12] === 0, "an 8-bit RGB or RGBA PNG, not interlaced");
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === "IDAT") data.push(body);
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0, up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const guess = left + up - upLeft;
      const paeth = [left, up, upLeft].reduce((best, v) => Math.abs(guess - v) < Math.abs(guess - best) ? v : best);
      // A Buffer keeps each sum modulo 256, as the filters mean.
      pixels[y * stride + x] = raw[y * (stride + 1) + 1 + x] + [0, left, up, (left + up) >> 1, paeth][filter];
    }
  }
  const rgb = channels === 3 ? pixels : pixels.filter((_, i) => i % 4 !== 3);
  return { width, height, rgb };
}

// The picture's canvas as the screen shows it, shot at the canvas's own
// pixel size from its place, in red, green, blue and alpha bytes: what is
// drawn over it or under it too.
export async function screenshotOfCanvas(page) {
  const [box, width, height, scale] = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return [canvas.getBoundingClientRect().toJSON(), canvas.width, canvas.height, devicePixelRatio];
  });
  const devicePixel = value => Math.round(value * scale) / scale;
  const clip = { x: devicePixel(box.x), y: devicePixel(box.y), width: width / scale, height: height / scale };
  const shot = readPng(await page.screenshot({ clip }));
  const pixels = { width: shot.width, height: shot.height, data: new Uint8Array(shot.width * shot.height * 4) };
  for (let i = 0; i < shot.width * shot.height; i++) pixels.data.set(shot.rgb.subarray(3 * i, 3 * i + 3), 4 * i);
  return pixels;
}

// Where the window puts the monitor and its picture in a canvas of width x
// height: the largest monitor of the VGA's shape that fits, centred, its
// border 4 VGA pixels wide, the pixels 1.2 times taller than wide.
export function monitorLayout(width, height) {
  const unit = Math.max(0, Math.min(width / (320 + 2 * 4), height / ((200 + 2 * 4) * 1.2)));
  const picture = { w: Math.max(1, Math.round(320 * unit)), h: Math.max(1, Math.round(200 * 1.2 * unit)) };
  const border = { x: Math.round(4 * unit), y: Math.round(4 * 1.2 * unit) };
  const monitor = { w: picture.w + 2 * border.x, h: picture.h + 2 * border.y };
  monitor.x = Math.floor((width - monitor.w) / 2);
  monitor.y = Math.floor((height - monitor.h) / 2);
  return { monitor, picture: { ...picture, x: monitor.x + border.x, y: monitor.y + border.y } };
}

// Along one axis of size output pixels over sourceSize VGA pixels: for each
// output pixel, the VGA pixels under it and the share of it each covers.
function coverage(size, sourceSize) {
  return Array.from({ length: size }, (_, i) => {
    const begin = i * sourceSize / size, end = (i + 1) * sourceSize / size, shares = [];
    for (let source = Math.floor(begin); source < Math.min(end, sourceSize); source++) {
      shares.push([source, (Math.min(end, source + 1) - Math.max(begin, source)) / (end - begin)]);
    }
    return shares;
  });
}

// The border's lines the canvas shows red (the timing bar's, with debug), by
// the colour at the monitor's left edge.
export function redLinesOf(pixels) {
  const { monitor } = monitorLayout(pixels.width, pixels.height);
  let red = 0;
  for (let y = monitor.y; y < monitor.y + monitor.h; y++) if (rgbAt(pixels, monitor.x, y).join() === "255,0,0") red++;
  return red;
}

// How far the canvas is from the window's picture of the VGA's: black
// around the monitor, the border (each line black or, with debug, the timing
// bar's red), each picture pixel the average of the VGA pixels under it.
// Returns the share of pixels more than levels/255 off in a channel (8
// unless told), and the border's red lines. Under a dark veil only shade of
// each pixel's light is expected.
export function pictureDifference(pixels, vga, shade = 1, levels = 8) {
  const { width, height } = pixels;
  const { monitor, picture } = monitorLayout(width, height);
  const across = coverage(picture.w, vga.width), down = coverage(picture.h, vga.height);
  const inside = (x, y, box) => x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
  const Red = [255, 0, 0], Black = [0, 0, 0];
  let off = 0, redLines = 0;
  for (let y = 0; y < height; y++) {
    // The line's border colour as the canvas shows it at the monitor's left edge.
    const lineRed = inside(monitor.x, y, monitor) && rgbAt(pixels, monitor.x, y).join() === Red.join();
    if (lineRed) redLines++;
    for (let x = 0; x < width; x++) {
      let expected = Black;
      if (inside(x, y, picture)) {
        expected = [0, 1, 2].map(channel => {
          let sum = 0;
          for (const [row, rowShare] of down[y - picture.y]) {
            for (const [column, share] of across[x - picture.x]) {
              sum += rowShare * share * vga.rgb[3 * (row * vga.width + column) + channel];
            }
          }
          return sum;
        });
      } else if (inside(x, y, monitor) && lineRed) {
        expected = Red;
      }
      const shown = rgbAt(pixels, x, y);
      if (shown.some((value, channel) => Math.abs(value - shade * expected[channel]) > levels)) off++;
    }
  }
  return { off: off / (width * height), redLines };
}

// The picture's end of the game: Esc typed, the credit line shown.
export async function endWithEsc(page) {
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  assert.equal(await page.isVisible("#again"), true, "the way to play again is shown");
}

// What the replay leaves of a game: the SHA-256 of its screen and palette.
export function replaySummary(keys, words) {
  // One argument holds at most 128 KiB; the replay adds its --keys up.
  const items = keys === "" ? [] : keys.split(",");
  const args = [];
  for (let i = 0; i < items.length; i += 10000) args.push("--keys", items.slice(i, i + 10000).join(","));
  const summary = JSON.parse(execFileSync(replay, [...args, "--summary", "--", ...words]).toString());
  return { screen: summary.screen_sha256, palette: summary.palette_sha256 };
}

export async function pageSummary(page) {
  return page.evaluate(async () => {
    const hex = async bytes => Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)))
      .map(byte => byte.toString(16).padStart(2, "0")).join("");
    const { screen, palette } = window.plasmaworm.finalState();
    return { screen: await hex(screen), palette: await hex(palette) };
  });
}

// A page of a server of its own for the site in folder, visited once: its
// service worker ready, the site kept.
export async function visitedOnce(browser, folder) {
  const own = await serveSite(folder);
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${own.origin}/`);
  await waitForTitleCard(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  return { own, context, page };
}
