// The page in headless Firefox ESR, driven by puppeteer-core over WebDriver
// BiDi: it keeps the VGA's 70 frames a second, and its games end bit for bit
// as the replay's, a watched one and the visitor's own after it too.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test tests/web/firefox.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { serveSite } from "./site_server.mjs";
import { credit, pageSummary, replaySummary, spiral, timeouts } from "./page_checks.mjs";

let server, browser, origin;

before(async () => {
  ({ server, origin } = await serveSite(process.env.SITE));
  browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: execFileSync("sh", ["-c", "command -v firefox-esr"]).toString().trim(),
    headless: true,
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function opened(address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto(`${origin}/${address}`);
  await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0, { timeout: 30_000 });
  return page;
}

async function waitForEnd(page, timeout = 20_000) {
  await page.waitForFunction(() => window.plasmaworm.ended, { timeout });
  return page.$eval("#credit", credit => credit.textContent);
}

test("in Firefox the page runs at 70 frames a second", timeouts, async () => {
  const page = await opened(`?nomonster&keys=${spiral()}`);
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  const count = () => page.evaluate(() => [window.plasmaworm.presents, performance.now()]);
  const start = await count();
  await new Promise(resolve => setTimeout(resolve, 3000));
  const end = await count();
  const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  console.log(`Firefox: ${fps.toFixed(2)} frames a second; first frame after ${
    (await page.evaluate(() => window.plasmaworm.firstPresentMs - performance.getEntriesByName("plasmaworm-start")[0]
      .startTime)).toFixed(1)} ms from the start`);
  assert.ok(Math.abs(fps - 70.086) < 1.5, `${fps} frames a second`);
  await page.close();
});

for (const [keys, words] of [["0:52,30:56", ["nomonster"]], ["0:54,20:56,60:27", []], ["5:52,6:0,7:75", ["debug"]]]) {
  test(`in Firefox the page ends as the replay: keys ${keys} ${words.join(" ")}`, timeouts, async () => {
    const page = await opened(`?${[...words, `keys=${keys}`].join("&")}`);
    assert.equal(await waitForEnd(page), credit);
    assert.deepEqual(await pageSummary(page), replaySummary(keys, words));
    await page.close();
  });
}

test("in Firefox a watched game ends as shared, and play again is the visitor's own, without keys", timeouts,
     async () => {
  const page = await opened("?nomonster&keys=0:52,30:56#watch");
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await page.keyboard.press("8");
  assert.equal(await waitForEnd(page), credit);
  assert.deepEqual(await pageSummary(page), replaySummary("0:52,30:56", ["nomonster"]));
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !window.plasmaworm.ended && window.plasmaworm.presents >= 5);
  assert.equal(page.url(), `${origin}/?nomonster`);
  // No key: straight up into the wall, as the replay's game without keys.
  assert.equal(await waitForEnd(page), credit);
  assert.deepEqual(await pageSummary(page), replaySummary("", ["nomonster"]));
  await page.close();
});
