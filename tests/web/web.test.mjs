// The browser build in headless Chromium: the page shows the game, takes the
// digit keys, runs at 70 frames a second, prints the credit line, and plays
// the same game, bit for bit, as plasmaworm-replay.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { readdir, readFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { credit, endWithEsc, monitorLayout, onHardwareGpu, openBrowser, pageSummary, pictureDifference, redLinesOf,
         replay, replayPicture, replaySummary, rgbAt, screenshotOfCanvas, site, spiral, timeouts, visitedOnce, waitForEnd,
         waitForTitleCard } from "./page_checks.mjs";

let server, browser, origin;

before(async () => {
  ({ server, browser, origin } = await openBrowser());
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page whose game is on, its picture drawn by a GPU, in a context of its
// own that closes with it: one with keys starts at once, any other once the
// title card is clicked.
async function open(query) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  await onHardwareGpu(context);
  const page = await context.newPage();
  page.on("close", () => context.close());
  await page.goto(`${origin}/${query}`);
  if (!query.includes("keys=")) {
    await waitForTitleCard(page);
    await page.click("#stage");
  }
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await page.focus("#screen");
  return page;
}

// The canvas as the page's frame callback left it, and the presents counted
// by then: read in a frame callback just after one of the page's that drew,
// since a WebGL canvas keeps its picture only until it is shown. The
// worker's canvas on the browser's route ("scaled") keeps its last picture,
// and is read at once.
async function canvasPixels(page, id = "screen") {
  const { width, height, presents, bytes } = await page.evaluate(id => new Promise(resolve => {
    const hook = window.plasmaworm;
    const read = () => {
      const canvas = document.getElementById(id);
      const copy = new OffscreenCanvas(canvas.width, canvas.height).getContext("2d");
      copy.drawImage(canvas, 0, 0);
      const data = copy.getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let at = 0; at < data.length; at += 0x8000) text += String.fromCharCode(...data.subarray(at, at + 0x8000));
      resolve({ width: canvas.width, height: canvas.height, presents: hook.presents, bytes: btoa(text) });
    };
    const look = () => {
      const draws = hook.draws;
      requestAnimationFrame(() => {
        if (hook.draws === draws || hook.ended) return look();
        read();
      });
    };
    if (id === "screen") look();
    else read();
  }), id);
  return { width, height, presents, data: Buffer.from(bytes, "base64") };
}

// The picture: a grey wall around plasma in the ramp colours, at 4:3: the
// lit box, its edges, and samples of its inside.
async function expectWalledPlasma(page) {
  let look;
  // The wall pulses through black for 5 frames in 75: look until it is grey.
  for (let attempt = 0; attempt < 30; attempt++) {
    const pixels = await canvasPixels(page);
    const { width, height } = pixels;
    const at = (x, y) => rgbAt(pixels, x, y);
    const grey = ([r, g, b]) => r === g && g === b && r > 0;
    let left = width, top = height, right = -1, bottom = -1;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const [r, g, b] = at(x, y);
        if (r + g + b === 0) continue;
        left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
    let ramp = 0, samples = 0;
    for (let y = top + 10; y < bottom - 10; y += 9) {
      for (let x = left + 10; x < right - 10; x += 9) {
        const [r, g, b] = at(x, y);
        samples++;
        // A blend with at least one channel off, or the band's white.
        if (Math.min(r, g, b) <= 12 || (r > 240 && g > 240 && b > 240)) ramp++;
      }
    }
    const middle = (left + right) >> 1, centre = (top + bottom) >> 1;
    look = { width: right - left + 1, height: bottom - top + 1, ramp, samples,
             wall: grey(at(middle, top)) && grey(at(middle, bottom)) && grey(at(left, centre)) && grey(at(right, centre)) };
    if (look.wall) break;
    await page.waitForTimeout(37);
  }
  assert.ok(look.wall, "a grey wall on all four sides");
  assert.ok(Math.abs(look.width / look.height - 4 / 3) < 0.02, `picture ${look.width}x${look.height} is 4:3`);
  assert.ok(look.ramp > look.samples * 0.95, `plasma in the ramp colours: ${look.ramp} of ${look.samples}`);
}

// The keys the replay tool's autopilot types in a game: a script that keeps
// the worm alive for long, with the band too.
function autopilotKeys(words) {
  const trace = `${process.env.TMPDIR ?? "/tmp"}/plasmaworm-autopilot-${process.pid}.jsonl`;
  execFileSync(replay, ["--autopilot", "--trace", trace, "--", ...words]);
  return readFileSync(trace, "utf8").trim().split("\n").map(line => JSON.parse(line))
    .filter(frame => frame.key !== 0).map(frame => `${frame.frame}:${frame.key}`).join(",");
}

test("the page shows the walled plasma, runs at 70 frames a second and ends with Esc", timeouts, async () => {
  const page = await open(`?nomonster&keys=${spiral()}`);
  await expectWalledPlasma(page);
  const start = await page.evaluate(() => [window.plasmaworm.presents, performance.now(), window.plasmaworm.draws]);
  await page.waitForTimeout(3000);
  const end = await page.evaluate(() => [window.plasmaworm.presents, performance.now(), window.plasmaworm.draws]);
  const seconds = (end[1] - start[1]) / 1000;
  const fps = (end[0] - start[0]) / seconds;
  console.log(`presents per second: ${fps.toFixed(2)}, in ${((end[2] - start[2]) / seconds).toFixed(2)} draws; ` +
              `first frame after ${(await page.evaluate(() => window.plasmaworm.firstPresentMs)).toFixed(0)} ms`);
  assert.ok(Math.abs(fps - 70.086) < 1.5, `${fps} frames a second`);
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

test("the normal game too shows its walled plasma and ends with Esc", timeouts, async () => {
  const page = await open(`?keys=${autopilotKeys([])}`);
  await expectWalledPlasma(page);
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

test("digits steer, and play again starts a fresh game", timeouts, async () => {
  const page = await open("?nomonster");
  const shown = Date.now();
  await page.keyboard.press("4");
  // Turned left, the worm lasts 160 frames; straight up it would be dead after 100.
  await page.waitForTimeout(1800 - (Date.now() - shown));
  assert.equal(await page.evaluate(() => window.plasmaworm.ended), false, "steered left, still playing");
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);

  await page.click("#again");
  await page.waitForFunction(() => !window.plasmaworm.ended && window.plasmaworm.presents >= 5);
  assert.equal(await page.textContent("#credit"), "", "nothing carried over");
  await page.focus("#screen");
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

// With debug the border is the timing bar: red while the game works, from
// just after each retrace, black while it waits; one red band, black below.
function timingBar(pixels) {
  const { width, height } = pixels;
  const at = (x, y) => rgbAt(pixels, x, y).join();
  // The wall is the picture's left edge, the border just left of it.
  let wall = 0;
  while (wall < width && ["0,0,0", "255,0,0"].includes(at(wall, height >> 1))) wall++;
  const [r, g, b] = at(wall, height >> 1).split(",");
  if (wall === width || !(r === g && g === b)) return { seen: "the wall never showed" };
  const red = [];
  for (let y = 0; y < height; y++) if (at(wall - 4, y) === "255,0,0") red.push(y);
  if (red.length === 0) return { seen: "no red in the border" };
  const first = red[0], last = red[red.length - 1];
  const oneBand = last - first + 1 === red.length;
  return { seen: `red rows ${first}-${last} of ${height}${oneBand ? "" : ", with gaps"}`,
           ok: oneBand && red.length < height / 2 && at(wall - 4, height - 1) === "0,0,0" };
}

test("with debug the border shows the timing bar", timeouts, async () => {
  const page = await open(`?debug&nomonster&keys=${spiral()}`);
  let bar = { seen: "the wall never showed" };
  for (let attempt = 0; attempt < 40 && !bar.ok; attempt++) {
    if (attempt > 0) await page.waitForTimeout(37);
    bar = timingBar(await canvasPixels(page));
  }
  assert.ok(bar.ok, bar.seen);
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

const desk = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };
const wide = { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2 };
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The canvas at a frame well into the game, against the replay's picture of
// that frame, on a GPU and with WebGL2 taken away from the page.
for (const [where, device, words, webgl] of [
  ["at 1280 x 800", desk, ["nomonster"], true],
  ["at 1280 x 800 with debug", desk, ["debug", "nomonster"], true],
  ["on a phone at 3x", phone, [], true],
  ["on a phone at 3x with debug", phone, ["debug"], true],
  ["at 1280 x 800 without WebGL2", desk, ["nomonster"], false],
  ["on a phone at 3x with debug, without WebGL2", phone, ["debug"], false],
]) {
  test(`the picture ${where} is the replay's, scaled by area`, timeouts, async () => {
    const keys = words.includes("nomonster") ? spiral() : autopilotKeys([]);
    const context = await browser.newContext(device);
    if (webgl) {
      await onHardwareGpu(context);
    } else {
      await context.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...options) {
          return type === "webgl2" ? null : getContext.call(this, type, ...options);
        };
      });
    }
    const page = await context.newPage();
    const said = [];
    page.on("console", message => { if (message.text().includes("WebGL2")) said.push(message.text()); });
    await page.goto(`${origin}/?${[...words, `keys=${keys}`].join("&")}`);
    await page.waitForFunction(() => window.plasmaworm.presents >= 150);
    // A frame whose work took less than a line of the beam shows no bar, and
    // the page's clock (performance.now(), coarsened to 100 µs) sees most of a
    // frame's work of some tens of microseconds as none: with debug, look at
    // picture after picture until one shows it (its red alone, which is
    // quick), and compare that one with the replay's.
    let pixels = await canvasPixels(page);
    for (let attempt = 1; attempt < 60 && words.includes("debug") && redLinesOf(pixels) === 0; attempt++) {
      pixels = await canvasPixels(page);
    }
    const { off, redLines } = pictureDifference(pixels, replayPicture(keys, words, pixels.presents - 1));
    assert.ok(off <= 0.001, `${(off * 100).toFixed(3)} % of the pixels are more than 8/255 off`);
    assert.equal(await page.evaluate(() => document.getElementById("screen").getContext("webgl2") !== null), webgl,
                 webgl ? "the GPU draws the picture" : "the module composes the canvas");
    assert.equal(await page.evaluate(() => window.plasmaworm.route), webgl ? "gpu" : "cpu");
    assert.equal(said.length, webgl ? 0 : 1, `the fallback is said once: ${said}`);
    console.log(`${where}: canvas ${pixels.width} x ${pixels.height}, ${(off * 100).toFixed(3)} % of pixels off, ${
      redLines} red lines`);
    assert.equal(redLines > 0, words.includes("debug"), "the timing bar shows with debug alone");
    await page.keyboard.press("Escape");
    await context.close();
  });
}

// The browser may take the GPU's context back (a reset, too many pages): the
// game goes on meanwhile, and once the context is given back the picture is
// the replay's again.
test("the picture comes back after the GPU's context is lost and restored", timeouts, async () => {
  const keys = spiral();
  const context = await browser.newContext(desk);
  await onHardwareGpu(context);
  const page = await context.newPage();
  await page.goto(`${origin}/?nomonster&keys=${keys}`);
  await page.waitForFunction(() => window.plasmaworm.presents >= 100);
  const presentsWhenLost = await page.evaluate(() => {
    window.loseContext = document.getElementById("screen").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
    return window.plasmaworm.presents;
  });
  await page.waitForFunction(lost => window.plasmaworm.presents >= lost + 35, presentsWhenLost);
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById("screen").getContext("webgl2").isContextLost());
  const pixels = await canvasPixels(page);
  const { off } = pictureDifference(pixels, replayPicture(keys, ["nomonster"], pixels.presents - 1));
  assert.ok(off <= 0.001, `${(off * 100).toFixed(3)} % of the pixels are more than 8/255 off`);
  await context.close();
});

// Whether pixels are the VGA's picture in a black border as the beam draws
// it, 328 x 416 (each row twice, the border 4 pixels wide and 8 lines tall),
// each pixel blown up to a block across x down.
function blownUp(pixels, vga, across, down) {
  if (pixels.width !== 328 * across || pixels.height !== 416 * down) return false;
  for (let y = 0; y < pixels.height; y++) {
    const line = Math.floor(y / down), row = (line - 8) >> 1;
    for (let x = 0; x < pixels.width; x++) {
      const column = Math.floor(x / across) - 4;
      const inside = row >= 0 && row < 200 && column >= 0 && column < 320;
      const expected = inside ? [...vga.rgb.subarray(3 * (row * 320 + column), 3 * (row * 320 + column) + 3)] : [0, 0, 0];
      if (rgbAt(pixels, x, y).join() !== expected.join()) return false;
    }
  }
  return true;
}

// Here Chromium draws WebGL2 on the CPU (SwiftShader), as a machine without
// a usable GPU does, and the page takes the browser's route: the picture
// blown up by whole pixels off the main thread, and the browser scaling the
// rest. The game keeps its 70 frames a second, windowed and fullscreen; the
// last picture, left on the canvas at the end, is the replay's scaled by
// area within a few levels, but where two VGA pixels meet at a hard edge
// (the wall, the trail), which the browser blends over a pixel or two.
for (const [where, device, fullscreen] of [["at 1280 x 800", desk, false], ["at 1920 x 1080 at 2x", wide, false],
                                           ["at 1920 x 1080 at 2x, fullscreen", wide, true],
                                           ["on a phone at 3x", phone, false]]) {
  test(`with WebGL2 drawn on the CPU the browser scales the picture ${where}, at 70 frames a second`, timeouts,
       async () => {
    const keys = spiral();
    const context = await browser.newContext(device);
    const page = await context.newPage();
    const said = [];
    page.on("console", message => { if (message.text().includes("WebGL2")) said.push(message.text()); });
    await page.goto(`${origin}/?nomonster&keys=${keys}`);
    await page.waitForFunction(() => window.plasmaworm.draws >= 20);
    assert.equal(await page.evaluate(() => window.plasmaworm.route), "browser");
    assert.match(said.join("\n"), /^plasmaworm: WebGL2 is drawn on the CPU here \(.*SwiftShader.*\), so the browser/);
    assert.equal(said.length, 1, "said once");
    if (fullscreen) {
      await page.keyboard.press("F11");
      await page.waitForFunction(() => document.fullscreenElement?.id === "game");
      // The next picture is laid out on the screen's whole height.
      await page.waitForFunction(() => Math.abs(document.getElementById("scaled").getBoundingClientRect().height -
                                                innerHeight) < 1);
    }
    const count = () => page.evaluate(() => [window.plasmaworm.presents, performance.now()]);
    const start = await count();
    await page.waitForTimeout(3000);
    const end = await count();
    const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
    assert.ok(Math.abs(fps - 70.086) < 1.5, `${fps} frames a second`);
    await page.keyboard.press("Escape");
    assert.equal(await waitForEnd(page), credit);
    if (!fullscreen) {
      const frames = await page.evaluate(() => window.plasmaworm.presents);
      await page.addStyleTag({ content: "#end { display: none !important }" });
      // The worker's last picture, on the screen once two more frames have been composed.
      await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const vga = replayPicture(keys, ["nomonster"], frames - 1);
      // The worker's canvas: the largest whole multiple that fits the monitor.
      const { monitor } = monitorLayout(...await page.evaluate(() =>
        [document.getElementById("screen").width, document.getElementById("screen").height]));
      const [across, down] = [Math.floor(monitor.w / 328), Math.floor(monitor.h / 416)];
      assert.ok(blownUp(await canvasPixels(page, "scaled"), vga, across, down), `the picture blown up ${across} x ${down}`);
      const pixels = await screenshotOfCanvas(page);
      const { off } = pictureDifference(pixels, vga);
      console.log(`${where}: ${fps.toFixed(2)} frames a second; blown up ${across} x ${down}; ${(off * 100).toFixed(2)
        } % of ${pixels.width} x ${pixels.height} pixels more than 8/255 off`);
      assert.ok(off <= 0.03, `${(off * 100).toFixed(2)} % of the pixels are more than 8/255 off`);
    }
    await context.close();
  });
}

function sha256(bytes) {
  return createHash("sha256").update(Buffer.from(bytes)).digest("hex");
}

for (const [keys, words] of [["0:52,30:56", ["nomonster"]], ["0:54,20:56,60:27", []], ["5:52,6:0,7:75", ["debug"]]]) {
  test(`the page plays the replay's game: keys ${keys} ${words.join(" ")}`, timeouts, async () => {
    const query = "?" + [...words, `keys=${keys}`].join("&");
    const page = await browser.newPage();
    await page.goto(`${origin}/${query}`);
    assert.equal(await waitForEnd(page, 20000), credit);
    const state = await page.evaluate(() => {
      const { screen, palette } = window.plasmaworm.finalState();
      return { screen: Array.from(screen), palette: Array.from(palette) };
    });
    const summary = JSON.parse(execFileSync(replay, ["--keys", keys, "--summary", "--", ...words]).toString());
    assert.equal(sha256(state.screen), summary.screen_sha256);
    assert.equal(sha256(state.palette), summary.palette_sha256);
    await page.close();
  });
}

// The scripted games every host plays alike, as the page plays them from its
// address, against the replay tool; a frame limit is the tools' alone.
const scriptedGames = readFileSync(new URL("../scripted_games.txt", import.meta.url), "utf8").split("\n")
  .filter(line => line && !line.startsWith("#"))
  .map(line => { const fields = line.split("|"); return { name: fields[0], args: fields[5].split(" ") }; })
  .filter(game => !game.args.includes("--max-frames"));
for (const game of scriptedGames) {
  test(`the page plays the scripted game ${game.name} as the replay does`, timeouts, async () => {
    const at = game.args.indexOf("--keys");
    const words = game.args.filter((_, i) => at < 0 || (i !== at && i !== at + 1));
    const page = await browser.newPage();
    await page.goto(`${origin}/?${[...words, ...(at < 0 ? [] : [`keys=${game.args[at + 1]}`])].join("&")}`);
    if (at < 0) {
      await waitForTitleCard(page);
      await page.click("#stage");
    }
    assert.equal(await waitForEnd(page, 20000), credit);
    const summary = JSON.parse(execFileSync(replay, ["--summary", ...game.args]).toString());
    assert.deepEqual(await pageSummary(page), { screen: summary.screen_sha256, palette: summary.palette_sha256 });
    await page.close();
  });
}

// What the page's visitor downloads: every file of the site, gzipped as a
// server would send it.
const SiteBudget = 45 * 1024;

test("the site is small: at most 45 KiB gzipped in all", timeouts, async () => {
  let raw = 0, gzipped = 0;
  for (const name of (await readdir(site)).sort()) {
    const bytes = await readFile(path.join(site, name));
    const packed = gzipSync(bytes).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`${name}: ${bytes.length} bytes, ${packed} gzipped`);
  }
  console.log(`the site: ${raw} bytes, ${gzipped} gzipped`);
  assert.ok(gzipped <= SiteBudget, `${gzipped} bytes gzipped, more than ${SiteBudget}`);
});

test("the title card waits for the visitor's move, which starts the game without being typed", timeouts, async () => {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(`${origin}/?nomonster`);
  await waitForTitleCard(page);
  const card = await page.textContent("#card");
  for (const words of ["plasmaworm", "click, tap or press a key to start", "8", "4", "6", "2", "Esc",
                       "F11 or Alt+Enter fullscreen"]) {
    assert.ok(card.includes(words), `the title card says ${words}`);
  }
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.plasmaworm.presents), 0, "no frame before the first move");
  const loading = await page.evaluate(() => ({
    titleCard: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
    ready: performance.getEntriesByName("plasmaworm-ready")[0].startTime }));

  // The 4 that starts the game does not steer it: straight up, the worm
  // meets the wall after 100 frames, as in the replay's game without keys.
  await page.keyboard.press("4");
  await page.waitForFunction(() => window.plasmaworm.presents > 0);
  assert.equal(await waitForEnd(page, 5000), credit);
  assert.deepEqual(await pageSummary(page), replaySummary("", ["nomonster"]));
  const firstFrame = await page.evaluate(() =>
    window.plasmaworm.firstPresentMs - performance.getEntriesByName("plasmaworm-start")[0].startTime);
  console.log(`navigation to the title card ${loading.titleCard?.toFixed(0)} ms, to its module ready ${
    loading.ready.toFixed(0)} ms; start to the first frame ${firstFrame.toFixed(1)} ms`);
  await page.close();
});

// The game watched again starts from the state the first started from: the
// address's keys typed again from their start, nothing of the first game left.
test("watch again plays the address's keys again, bit for bit as the first time and the replay", timeouts, async () => {
  const keys = "0:52,30:56";
  const page = await browser.newPage();
  await page.goto(`${origin}/?nomonster&keys=${keys}`);
  assert.equal(await waitForEnd(page, 20000), credit);
  const first = await pageSummary(page);
  assert.deepEqual(first, replaySummary(keys, ["nomonster"]));
  const link = await page.getAttribute("#watch", "href");
  await page.click("#rewatch");
  await page.waitForFunction(() => !window.plasmaworm.ended);
  assert.equal(await waitForEnd(page, 20000), credit);
  assert.deepEqual(await pageSummary(page), first, "the second game ends as the first");
  assert.equal(await page.getAttribute("#watch", "href"), link, "its keys are the first game's");
  await page.close();
});

test("a click starts the game, Esc ends it, Enter or Space starts the next; digits do not", timeouts, async () => {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(`${origin}/?nomonster`);
  await waitForTitleCard(page);
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await endWithEsc(page);
  for (const key of ["Enter", "Space"]) {
    // Keys typed as the game ended leave its credit line on the page.
    for (const late of ["4", "Escape", "ArrowUp"]) await page.keyboard.press(late);
    await page.waitForTimeout(200);
    assert.equal(await page.textContent("#credit"), credit, `${key}: the credit line stays after late keys`);
    await page.keyboard.press(key);
    await page.waitForFunction(() => !window.plasmaworm.ended && window.plasmaworm.presents >= 5);
    assert.equal(await page.textContent("#credit"), "", "nothing carried over");
    await endWithEsc(page);
  }
  await page.close();
});

// A phone held upright: a touch screen and no keyboard.
async function openPhone(query, viewport = { width: 390, height: 844 }) {
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  const page = await context.newPage();
  await page.goto(`${origin}/${query}`);
  await waitForTitleCard(page);
  return page;
}

// A finger's stroke on the picture, from its middle by (dx, dy).
async function swipe(page, dx, dy) {
  const box = await page.locator("#stage").boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height / 2;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let step = 1; step <= 5; step++) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: [{ x: x + dx * step / 5, y: y + dy * step / 5 }] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const padButtons = ["up", "left", "right", "down", "Esc"];
const tapButton = (page, name) => page.getByRole("button", { name, exact: true }).tap();
// The pad ends the game on a second tap of its Esc.
const endFromPad = async page => { for (let tap = 0; tap < 2; tap++) await tapButton(page, "Esc"); };

for (const [how, steerLeft] of [
  ["the pad's left button", page => page.getByRole("button", { name: "left", exact: true }).tap()],
  ["a swipe to the left", page => swipe(page, -80, 0)],
]) {
  test(`on a phone the pad is shown and ${how} steers the worm`, timeouts, async () => {
    const page = await openPhone("?nomonster");
    for (const name of padButtons) {
      const box = await page.getByRole("button", { name, exact: true }).boundingBox();
      assert.ok(box && box.width >= 48 && box.height >= 48, `the ${name} button is shown, 48 px or more: ${
        JSON.stringify(box)}`);
    }
    await page.tap("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents > 0);
    const started = Date.now();
    await steerLeft(page);
    const start = await page.evaluate(() => [window.plasmaworm.presents, performance.now()]);
    // Turned left, the worm lasts 160 frames; straight up it would be dead after 100.
    await page.waitForTimeout(1800 - (Date.now() - started));
    const end = await page.evaluate(() => [window.plasmaworm.presents, performance.now()]);
    assert.equal(await page.evaluate(() => window.plasmaworm.ended), false, "steered left, still playing");
    assert.equal(await page.isVisible("#cue"), false, "the picture kept the focus");
    console.log(`phone, ${how}: ${((end[0] - start[0]) / ((end[1] - start[1]) / 1000)).toFixed(2)} frames a second`);
    // Quick taps neither zoom nor scroll.
    for (let tap = 0; tap < 2; tap++) await page.getByRole("button", { name: "up", exact: true }).tap();
    assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollY]), [1, 0], "no zoom, no scroll");
    await endFromPad(page);
    assert.equal(await waitForEnd(page), credit);
    await page.context().close();
  });
}

// Every move of the pad, and of swipes, as the kept game keeps it: the
// steering keys 4, 2, 6 and 8, turning outwards so that the worm lives, then
// Esc.
for (const [how, moves] of [
  ["the pad's buttons", ["left", "down", "right", "up"].map(name => page => tapButton(page, name)).concat(endFromPad)],
  ["swipes", [[-80, 0], [0, 80], [80, 0], [0, -80]].map(([dx, dy]) => page => swipe(page, dx, dy))
    .concat(endFromPad)],
]) {
  test(`on a phone ${how} type the steering keys and Esc`, timeouts, async () => {
    const page = await openPhone("?nomonster");
    await page.tap("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents > 0);
    for (const [i, move] of moves.entries()) {
      await move(page);
      await page.waitForTimeout(100 * (i + 1));
    }
    assert.equal(await waitForEnd(page), credit);
    const kept = await page.evaluate(async () => (await fetch(document.getElementById("kept-game").href)).text());
    // The keys the kept game's replay reads, frame by frame.
    const read = execFileSync(replay, ["--game", "-", "--trace", "-"], { input: kept }).toString().trim().split("\n")
      .map(line => JSON.parse(line).key).filter(key => key !== 0);
    assert.deepEqual(read, [52, 50, 54, 56, 27], kept);
    await page.context().close();
  });
}

async function expectInside(page, selectors) {
  const viewport = page.viewportSize();
  for (const selector of selectors) {
    for (const box of await page.locator(selector).evaluateAll(elements =>
      elements.map(element => JSON.parse(JSON.stringify(element.getBoundingClientRect()))))) {
      assert.ok(box.width > 0 && box.left >= 0 && box.top >= 0 && box.right <= viewport.width + 0.5 &&
                box.bottom <= viewport.height + 0.5, `${selector} at ${JSON.stringify(box)} inside ${
                viewport.width}x${viewport.height}`);
    }
  }
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  assert.ok(scroll[0] <= viewport.width && scroll[1] <= viewport.height, `no scrolling: ${scroll}`);
}

const shots = process.env.SCREENSHOTS;

for (const [width, height, phone] of [[1280, 720, false], [1366, 768, false], [1920, 1080, false],
                                      [390, 844, true], [844, 390, true]]) {
  test(`at ${width} x ${height} the picture, the credit, the controls and the modes fit`, timeouts, async () => {
    const page = phone ? await openPhone("", { width, height })
                       : await browser.newPage({ viewport: { width, height } });
    if (!phone) {
      await page.goto(`${origin}/`);
      await waitForTitleCard(page);
    }
    const shoot = async moment => shots && page.screenshot({ path: `${shots}/${width}x${height}-${moment}.png` });
    await expectInside(page, ["#screen", "#start", "#modes a", ...(phone ? ["#pad button"] : [])]);
    const picture = await page.locator("#screen").boundingBox();
    assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, `the picture ${picture.width}x${picture.height} is 4:3`);
    assert.equal(await page.getAttribute("#modes a[aria-current]", "href"), "./", "the normal mode is marked");
    await shoot("title");
    if (phone) await page.tap("#stage"); else await page.click("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents >= 40);
    await shoot("game");
    if (phone) await endFromPad(page);
    else await page.keyboard.press("Escape");
    assert.equal(await waitForEnd(page), credit);
    await expectInside(page, ["#screen", "#credit", "#again", "#modes a", ...(phone ? ["#pad button"] : [])]);
    await shoot("end");
    await page.context().close();
  });
}

// An address the page cannot play is in no mode.
test("the current mode is marked, however the address spells it, and none on a problem page", timeouts, async () => {
  const page = await browser.newPage();
  for (const [query, marked] of [["?NoMonster", ["?nomonster"]], ["?nomonster&DEBUG", ["?debug&nomonster"]],
                                 ["?debug&keys=0:27", ["?debug"]], ["?", ["./"]], ["?other", []]]) {
    await page.goto(`${origin}/${query}`);
    assert.deepEqual(await page.locator("#modes a[aria-current]").evaluateAll(links =>
      links.map(link => link.getAttribute("href"))), marked, query);
  }
  await page.close();
});

test("the game's keys stay in the game; away from the picture a cue says how to steer", timeouts, async () => {
  const page = await open("?nomonster");
  await page.evaluate(() => { document.body.style.paddingBottom = "3000px"; });
  for (const key of ["ArrowDown", "Space", "PageDown", "End"]) await page.keyboard.press(key);
  await page.waitForTimeout(300);  // a scroll may be smooth, and take its time
  assert.equal(await page.evaluate(() => scrollY), 0, "no key scrolled the page");
  assert.equal(await page.isVisible("#cue"), false);

  await page.evaluate(() => document.activeElement.blur());
  assert.equal(await page.textContent("#cue"), "click to steer");
  assert.equal(await page.isVisible("#cue"), true, "the cue is shown");
  const presents = await page.evaluate(() => window.plasmaworm.presents);
  await page.keyboard.press("PageDown");
  await page.waitForFunction(() => scrollY > 0, null, { timeout: 2000 });  // away from the picture, PageDown is the page's
  assert.ok(await page.evaluate(() => window.plasmaworm.presents) > presents, "the game goes on");
  await page.evaluate(() => scrollTo(0, 0));
  await page.click("#stage");
  assert.equal(await page.isVisible("#cue"), false, "a click on the picture takes the keys back");
  await endWithEsc(page);
  await page.close();
});

// By each of the keys the title card names for it.
for (const key of ["F11", "Alt+Enter"]) {
  test(`a game that ends in fullscreen, gone there by ${key}, shows its end there`, timeouts, async () => {
    const page = await open("?nomonster");
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement?.id === "game");
    await page.keyboard.press("Escape");
    assert.equal(await waitForEnd(page), credit);
    assert.equal(await page.evaluate(() => document.fullscreenElement?.contains(document.getElementById("again"))),
                 true, "the way to play again is inside the fullscreen picture");
    assert.equal(await page.isVisible("#again"), true);
    if (shots) await page.screenshot({ path: `${shots}/fullscreen-end-${key}.png` });
    await page.close();
  });
}

// A page of a server of its own, visited once, its site kept by the service
// worker; then the server is gone and the browser offline. change(page) runs
// on the page before it goes offline.
async function visitedThenOffline(change = async () => {}) {
  const { own, context, page } = await visitedOnce(browser, site);
  await change(page);
  await context.setOffline(true);
  await new Promise(resolve => own.server.close(resolve));
  return { context, page };
}

test("after one visit the page plays without a network, and can be installed", timeouts, async () => {
  const { context, page } = await visitedThenOffline();
  const kept = await page.evaluate(async () =>
    (await (await caches.open("plasmaworm")).keys()).map(request => new URL(request.url).pathname));
  for (const name of await readdir(site)) {
    if (name !== "service_worker.js") assert.ok(kept.includes(name === "index.html" ? "/" : `/${name}`), `${name} is kept`);
  }
  await page.reload();
  await waitForTitleCard(page);
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await endWithEsc(page);
  // A test's browser keeps nothing, as in incognito, where nothing installs.
  const { installabilityErrors } = await (await context.newCDPSession(page)).send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.map(error => error.errorId).filter(id => id !== "in-incognito"), []);
  await context.close();
});

test("a damaged copy of the game's code in the page's cache gets a message in the page's words", timeouts, async () => {
  // A wasm file cut short in its first section.
  const { context, page } = await visitedThenOffline(page => page.evaluate(async () => {
    const kept = await caches.open("plasmaworm");
    // Kept under its name with the build's version.
    const wasm = (await kept.keys()).find(request => new URL(request.url).pathname === "/plasmaworm.wasm");
    await kept.put(wasm, new Response(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 255]),
                                                     { headers: { "Content-Type": "application/wasm" } }));
  }));
  await page.reload();
  const message = page.getByRole("alert");
  await message.waitFor();
  const text = await message.textContent();
  assert.match(text, /The game could not be started: its code is damaged/);
  assert.doesNotMatch(text, /Abort|CompileError/);
  assert.equal(await page.isVisible("#card"), false, "no title card");
  await context.close();
});

// A script longer than the page takes: items of keys that would come long after the game.
const overLong = `0:52,${"99999:0,".repeat(250000)}0:0`;

for (const [query, problem] of [
  ["?%ZZ", /“%ZZ” is not valid percent-encoding/],
  ["?nomonster&debug%", /“debug%” is not valid percent-encoding/],
  // The key script's own messages name the bad item.
  ["?keys=abc", /cannot be played: .*'abc'/],
  ["?keys=0:256", /cannot be played: .*'0:256'/],
  ["?keys=0:27,abc", /cannot be played: .*'abc'/],
  ["?keys=0:52%00,30:56", /a control character \(U\+0000\)/],
  ["?keys=2147483648:52", /cannot be played: .*'2147483648:52'/],
  // Parts the page would pass over, the game played without them.
  ["?keys=", /key script in this address is empty/],
  ["?nomonster&keys=0:52&keys=", /key script in this address is empty/],
  ["?KEYS=0:52", /“KEYS=0:52” is not read: the key script is keys=, in lower case/],
  ["?Keys=0:52", /“Keys=0:52” is not read/],
  ["?nomonster=1", /gives “nomonster=1” a value; the word nomonster is alone, as in \?nomonster/],
  ["?DEBUG=", /gives “DEBUG=” a value; the word DEBUG is alone/],
  ["?mode=fast", /holds “mode=fast”, which is none of the page's: debug, nomonster and keys=…/],
  ["?debug&other", /holds “other”, which is none of the page's/],
  ["?keys", /holds “keys”, which is none of the page's/],
  [`?keys=${overLong}`, /2,000,008 characters long; the page plays scripts of up to 2,000,000 characters/],
]) {
  test(`an odd address gets a message and no game: ${query.slice(0, 40)}`, timeouts, async () => {
    const page = await browser.newPage();
    await page.goto(`${origin}/${query}`);
    const message = page.getByRole("alert");
    await message.waitFor();
    assert.match(await message.textContent(), problem);
    assert.match(await page.evaluate(() => window.plasmaworm.problem), problem, "the hook says so too");
    const plain = message.getByRole("link", { name: "Play the plain game" });
    assert.equal(await plain.evaluate(link => link.href), `${origin}/`);
    await page.click("#stage");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.plasmaworm.presents), 0, "no game");
    assert.equal(await page.isVisible("#card"), false, "no title card");
    await plain.click();
    await waitForTitleCard(page);
    await page.close();
  });
}

test("a script of 200,000 keys plays as in the replay", timeouts, async () => {
  // The turns come last in the script; the rest are keys of frames the game never reaches.
  const keys = [...Array.from({ length: 199998 }, (_, i) => `${1000 + i % 9000}:0`), "0:52", "30:56"].join(",");
  const page = await browser.newPage();
  await page.goto(`${origin}/?nomonster&keys=${keys}`);
  assert.equal(await waitForEnd(page, 20000), credit);
  assert.deepEqual(await pageSummary(page), replaySummary(keys, ["nomonster"]));
  assert.deepEqual(await pageSummary(page), replaySummary("0:52,30:56", ["nomonster"]), "the turns were typed");
  await page.close();
});

// A game steered by hand at moments that fall anywhere in a frame, an arrow
// key (two codes) and a burst of letters more than the type-ahead buffer
// holds among them: its link opens on the title card in a fresh page and
// plays the same game once started, and the replay tool plays it too, from
// the link's keys and from the kept game to download, which holds its mode.
test("a game played by hand is watched again from its link and replayed by the tool, bit for bit", timeouts,
     async () => {
  const page = await open("?nomonster");
  // A widening spiral: each leg longer than the one before it the same way.
  const steps = [["4", 230], ["2", 310], ["ArrowUp", 90], ["6", 470], ["8", 520], ["burst", 0], ["4", 1130],
                 ["2", 1270], ["6", 1390], ["8", 1530]];
  for (const [key, pause] of steps) {
    if (key === "burst") await page.keyboard.type("qwertyuiopasdfghjkl");
    else await page.keyboard.press(key);
    await page.waitForTimeout(pause);
  }
  if (!(await page.evaluate(() => window.plasmaworm.ended))) await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  const live = await pageSummary(page);
  assert.equal(await page.isVisible("#watch"), true, "the link to watch the game is shown");
  assert.equal(await page.isVisible("#share"), true, "and the button to share it");
  const link = await page.getAttribute("#watch", "href");
  const kept = await page.evaluate(async () => (await fetch(document.getElementById("kept-game").href)).text());
  assert.match(kept, /^plasmaworm game\nwords: nomonster\nkeys: \S+\n$/);
  assert.ok(link.length < 8192, `a link of ${link.length} characters`);
  await page.close();

  const watcher = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  await watcher.goto(link);
  await waitForTitleCard(watcher);
  await watcher.waitForTimeout(300);
  assert.equal(await watcher.evaluate(() => window.plasmaworm.presents), 0, "nothing is played before the start");
  await watcher.click("#stage");
  assert.equal(await waitForEnd(watcher, 20000), credit);
  assert.deepEqual(await pageSummary(watcher), live, "the watched game ends on the live game's picture");
  await watcher.close();

  const keys = new URL(link).searchParams.get("keys");
  const fromLink = JSON.parse(execFileSync(replay, ["--keys", keys, "--summary", "nomonster"]).toString());
  const fromFile = JSON.parse(execFileSync(replay, ["--game", "-", "--summary"], { input: kept }).toString());
  for (const summary of [fromLink, fromFile]) {
    assert.deepEqual({ screen: summary.screen_sha256, palette: summary.palette_sha256 }, live);
  }
});
