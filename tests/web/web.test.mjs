// The browser build in headless Chromium: the page shows the game, takes the
// digit keys, runs at 70 frames a second, prints the credit line, and plays
// the same game, bit for bit, as plasmaworm-replay.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { readdir, readFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { chromium } from "playwright-core";

const site = process.env.SITE;
const replay = process.env.REPLAY;
const credit = "\r\nThis plasma was made by Morlu / VKD\r\n\r\n";
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

let server, browser, origin;

before(async () => {
  assert.ok(site && replay, "set SITE and REPLAY");
  server = createServer(async (request, response) => {
    const name = new URL(request.url, "http://127.0.0.1").pathname.replace(/^\/$/, "/index.html");
    const file = path.join(site, path.normalize(name));
    try {
      const body = await readFile(file);
      response.writeHead(200, { "content-type": types[path.extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  browser = await chromium.launch({
    executablePath,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function open(query) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await page.focus("#screen");
  return page;
}

async function waitForEnd(page, timeout = 10000) {
  await page.waitForFunction(() => window.plasmaworm.ended, null, { timeout });
  return page.textContent("#credit");
}

// A square spiral outwards, legs 10, 10, 20, 20, 30, ... frames long: it
// never meets its own trail, so without the band the game goes on for long.
function spiral() {
  const keys = [];
  let frame = 0;
  for (let leg = 0; leg < 30; leg++) {
    frame += 10 * ((leg >> 1) + 1);
    keys.push(`${frame}:${"4268".charCodeAt(leg % 4)}`);
  }
  return keys.join(",");
}

// The picture: a grey wall around plasma in the ramp colours, at 4:3. Looked
// at inside the page: the lit box, its edges, and samples of its inside.
async function expectWalledPlasma(page) {
  let look;
  // The wall pulses through black for 5 frames in 75: look until it is grey.
  for (let attempt = 0; attempt < 30; attempt++) {
    look = await page.evaluate(() => {
      const canvas = document.getElementById("screen");
      const { width, height, data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      const at = (x, y) => [data[4 * (y * width + x)], data[4 * (y * width + x) + 1], data[4 * (y * width + x) + 2]];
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
      return { width: right - left + 1, height: bottom - top + 1, ramp, samples,
               wall: grey(at(middle, top)) && grey(at(middle, bottom)) && grey(at(left, centre)) && grey(at(right, centre)) };
    });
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

test("the page shows the walled plasma, runs at 70 frames a second and ends with Esc", async () => {
  const page = await open(`?nomonster&keys=${spiral()}`);
  await expectWalledPlasma(page);
  const start = await page.evaluate(() => [window.plasmaworm.presents, performance.now()]);
  await page.waitForTimeout(3000);
  const end = await page.evaluate(() => [window.plasmaworm.presents, performance.now()]);
  const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  console.log(`presents per second: ${fps.toFixed(2)}; first frame after ${
    (await page.evaluate(() => window.plasmaworm.firstPresentMs)).toFixed(0)} ms`);
  assert.ok(Math.abs(fps - 70.086) < 1.5, `${fps} frames a second`);
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

test("the normal game too shows its walled plasma and ends with Esc", async () => {
  const page = await open(`?keys=${autopilotKeys([])}`);
  await expectWalledPlasma(page);
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

test("digits steer, and play again starts a fresh game", async () => {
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
test("with debug the border shows the timing bar", async () => {
  const page = await open(`?debug&nomonster&keys=${spiral()}`);
  let bar = { seen: "the wall never showed" };
  for (let attempt = 0; attempt < 40 && !bar.ok; attempt++) {
    if (attempt > 0) await page.waitForTimeout(37);
    bar = await page.evaluate(() => {
      const canvas = document.getElementById("screen");
      const { width, height, data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      const at = (x, y) => Array.from(data.subarray(4 * (y * width + x), 4 * (y * width + x) + 3)).join();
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
    });
  }
  assert.ok(bar.ok, bar.seen);
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await page.close();
});

function sha256(bytes) {
  return createHash("sha256").update(Buffer.from(bytes)).digest("hex");
}

for (const [keys, words] of [["0:52,30:56", ["nomonster"]], ["0:54,20:56,60:27", []], ["5:52,6:0,7:75", ["debug"]]]) {
  test(`the page plays the replay's game: keys ${keys} ${words.join(" ")}`, async () => {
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

// What the page's visitor downloads: every file of the site, gzipped as a
// server would send it.
const siteBudgetGzipped = 45 * 1024;

test("sizes of the site", async () => {
  let gzipped = 0;
  for (const name of await readdir(site)) {
    const bytes = await readFile(path.join(site, name));
    gzipped += gzipSync(bytes).length;
    console.log(`${name}: ${bytes.length} bytes, ${gzipSync(bytes).length} gzipped`);
  }
  assert.ok(gzipped <= siteBudgetGzipped, `the site is ${gzipped} bytes gzipped, over its ${siteBudgetGzipped}`);
});
