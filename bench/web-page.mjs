// The browser build side by side in headless Chromium: for each site, the
// game's size (plasmaworm.wasm and the whole site, raw and gzipped), and on
// each device below the page's frame rate (presents a second) with the
// canvas draws, the main thread's whole busy time (Chromium's TaskDuration:
// script, style, layout, paint and the canvas's own work) and its script
// time alone, a second and a draw (one a frame callback at most), and the
// time from the visitor's move to the first picture (the mark
// "plasmaworm-start" to the first present). Without a GPU (--disable-gpu)
// Chromium draws WebGL in software, as a machine without a usable GPU does.
// Runs alternate between the sites, so that a busy machine weighs on each
// alike. bench/classic_port is a classic web port's page to set beside them:
// a SITE of folders joined by + is served as one, the first folder's files
// before the next's, so that the port plays the page's own module.
//   node bench/web-page.mjs [--runs N] NAME=SITE NAME=SITE ...
// e.g. port=bench/classic_port+build-web/site page=build-web/site
// (with tests/web's packages installed: cd tests/web && npm ci)
import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { serveSite } from "../tests/web/site_server.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

// A nomonster game of 1,025 frames: an outward turn at each corner of the field.
const LongGame = "?nomonster&keys=0:52,150:50,235:54,535:56,715:52";
const MeasuredMs = 10000;

// The viewports measured, with their pixel ratios; the wide screen also
// with the game fullscreen (the element a player puts there: the page's
// #game, or else the canvas); the phone's also with its CPU slowed four
// times, as Chromium's DevTools slow it.
const desk = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };
const wide = { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2 };
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const devices = [
  { name: "1280 x 800", context: desk },
  { name: "1920 x 1080 at 2x", context: wide },
  { name: "1920 x 1080 at 2x, fullscreen", context: wide, fullscreen: true },
  { name: "390 x 844 at 3x", context: phone },
  { name: "390 x 844 at 3x, CPU / 4", context: phone, throttling: 4 },
];

const args = process.argv.slice(2);
let runs = 5;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else sites.push({ name: args[i].split("=")[0], dir: joinFolders(args[i].slice(args[i].indexOf("=") + 1).split("+")) });
}
if (sites.length === 0 || !(runs > 0)) {
  console.error("usage: node bench/web-page.mjs [--runs N] NAME=SITE NAME=SITE ...");
  process.exit(2);
}

// One folder holding the files of folders, the first folder's before the next's.
function joinFolders(folders) {
  if (folders.length === 1) return path.resolve(folders[0]);
  const joined = mkdtempSync(path.join(tmpdir(), "plasmaworm-site-"));
  for (const folder of folders) {
    for (const name of readdirSync(folder)) {
      if (!existsSync(path.join(joined, name))) copyFileSync(path.join(folder, name), path.join(joined, name));
    }
  }
  return joined;
}

function sizes(dir) {
  const total = { raw: 0, gzipped: 0 };
  let wasm = null;
  for (const name of readdirSync(dir)) {
    const bytes = readFileSync(path.join(dir, name));
    const size = { raw: bytes.length, gzipped: gzipSync(bytes).length };
    total.raw += size.raw;
    total.gzipped += size.gzipped;
    if (name === "plasmaworm.wasm") wasm = size;
  }
  return { wasm, total };
}

// Presents and draws a second over MeasuredMs of a long game on device, and
// the main thread's whole busy time and script time in milliseconds a second
// and a draw.
async function frameRate(browser, origin, device) {
  const context = await browser.newContext(device.context);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  if (device.throttling) await cdp.send("Emulation.setCPUThrottlingRate", { rate: device.throttling });
  await page.goto(`${origin}/${LongGame}`);
  await page.waitForFunction(() => window.plasmaworm.presents >= 70);
  // Playwright's evaluate comes with a user's gesture, which fullscreen needs.
  if (device.fullscreen) {
    await page.evaluate(() =>
      (document.getElementById("game") ?? document.getElementById("screen")).requestFullscreen());
    await page.waitForTimeout(500);
  }
  const sample = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const seconds = name => metrics.find(metric => metric.name === name).value;
    const [task, script] = [seconds("TaskDuration"), seconds("ScriptDuration")];
    // A page that draws every picture it is handed counts no draws of its own.
    return { task, script, ...(await page.evaluate(() => ({ presents: window.plasmaworm.presents,
      draws: window.plasmaworm.draws ?? window.plasmaworm.presents, now: performance.now() }))) };
  };
  const start = await sample();
  await page.waitForTimeout(MeasuredMs);
  const end = await sample();
  await context.close();
  const seconds = (end.now - start.now) / 1000, draws = end.draws - start.draws;
  const taskMs = (end.task - start.task) * 1000, scriptMs = (end.script - start.script) * 1000;
  return { presents: (end.presents - start.presents) / seconds, draws: draws / seconds,
           taskMs: taskMs / seconds, taskMsPerDraw: taskMs / draws,
           scriptMs: scriptMs / seconds, scriptMsPerDraw: scriptMs / draws };
}

async function firstFrame(browser, origin) {
  const context = await browser.newContext(desk);
  const page = await context.newPage();
  await page.goto(`${origin}/?nomonster`);
  await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0);
  await page.focus("#screen");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.plasmaworm.presents > 0);
  const ms = await page.evaluate(() =>
    window.plasmaworm.firstPresentMs - performance.getEntriesByName("plasmaworm-start")[0].startTime);
  await context.close();
  return ms;
}

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, args: ["--headless", "--disable-gpu", "--no-first-run"] });
for (const site of sites) {
  Object.assign(site, await serveSite(site.dir), { rates: devices.map(() => []), firsts: [] });
}
for (let run = 0; run < runs; run++) {
  for (const [i, device] of devices.entries()) {
    for (const site of sites) site.rates[i].push(await frameRate(browser, site.origin, device));
  }
  for (const site of sites) site.firsts.push(await firstFrame(browser, site.origin));
}
await browser.close();

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
const report = (indent, what, values, digits = 1) => console.log(`${indent}${what}: median ${
  median(values).toFixed(digits)} (${values.map(value => value.toFixed(digits)).join(" ")})`);
for (const site of sites) {
  site.server.close();
  const { wasm, total } = sizes(site.dir);
  console.log(`${site.name}: ${wasm ? `wasm ${wasm.raw} bytes, ${wasm.gzipped} gzipped; ` : ""}site ${total.raw} bytes, ${
    total.gzipped} gzipped`);
  for (const [i, device] of devices.entries()) {
    const rates = site.rates[i];
    console.log(`  ${device.name}:`);
    report("    ", "presents/s", rates.map(rate => rate.presents));
    report("    ", "draws/s", rates.map(rate => rate.draws));
    report("    ", "main thread ms/s", rates.map(rate => rate.taskMs));
    report("    ", "main thread ms/draw", rates.map(rate => rate.taskMsPerDraw), 3);
    report("    ", "script ms/s", rates.map(rate => rate.scriptMs));
    report("    ", "script ms/draw", rates.map(rate => rate.scriptMsPerDraw), 3);
  }
  report("  ", "start to first frame, ms", site.firsts);
}
// The main thread's work a draw, each site beside the first.
console.log(`main thread ms/draw, beside ${sites[0].name}:`);
for (const [i, device] of devices.entries()) {
  const first = median(sites[0].rates[i].map(rate => rate.taskMsPerDraw));
  console.log(`  ${device.name}: ${sites.map(site => {
    const ms = median(site.rates[i].map(rate => rate.taskMsPerDraw));
    return `${site.name} ${ms.toFixed(3)} (${(ms / first).toFixed(2)}x)`;
  }).join(", ")}`);
}
