// The cards around the page's game in headless Chromium: a shared game
// watched as it was played and the visitor's own after it, the kept game to
// download and the link to share, the end over the game's last picture, and
// the notice that the game flashes.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test tests/web/cards.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { serveSite } from "./site_server.mjs";
import { credit, launchChromium, onHardwareGpu, pageSummary, pictureDifference, replayPicture, replaySummary,
         screenshotOfCanvas, timeouts, waitForEnd, waitForTitleCard } from "./page_checks.mjs";

const replay = process.env.REPLAY;
// A game that ends by itself in two seconds: left at once, then up into the wall.
const shared = { keys: "0:52,30:56", words: ["nomonster"] };

let server, browser, origin;

before(async () => {
  ({ server, origin } = await serveSite(process.env.SITE));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The replay's summary of a kept game's text.
function keptSummary(kept) {
  const summary = JSON.parse(execFileSync(replay, ["--game", "-", "--summary"], { input: kept }).toString());
  return { screen: summary.screen_sha256, palette: summary.palette_sha256 };
}

// The keys a kept game's replay reads, frame by frame.
const keysOf = kept => execFileSync(replay, ["--game", "-", "--trace", "-"], { input: kept }).toString().trim()
  .split("\n").map(line => JSON.parse(line).key).filter(key => key !== 0);

const keptGameOf = page => page.evaluate(async () => (await fetch(document.getElementById("kept-game").href)).text());

// A page at the address, on a desk's screen, its game started once its
// module is ready, as the visitor's click does unless the address plays at once.
async function started(address, context = browser) {
  const page = await context.newPage({ viewport: { width: 1100, height: 900 } });
  await page.goto(`${origin}/${address}`);
  await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0);
  if (await page.isVisible("#card")) await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await page.focus("#screen");
  return page;
}

// The digits, a letter and the pad's moves, typed while a game is watched.
async function typeAlong(page) {
  for (const key of ["8", "6", "q", "2"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(60);
  }
  await page.evaluate(() => document.querySelector('#pad [data-move="left"]')
    .dispatchEvent(new PointerEvent("pointerdown", { bubbles: true, cancelable: true })));
}

const sharedAddress = `?${shared.words.join("&")}&keys=${shared.keys}`;

for (const [how, address] of [["a link to watch", `${sharedAddress}#watch`], ["an address of keys", sharedAddress]]) {
  for (const [again, playAgain] of [["the button", page => page.click("#again")],
                                    ["Enter", page => page.keyboard.press("Enter")],
                                    ["Space", page => page.keyboard.press("Space")]]) {
    test(`${how}: the keys typed leave the game as shared; play again by ${again} is the visitor's own`, timeouts,
         async () => {
      const page = await started(address);
      await typeAlong(page);
      assert.equal(await waitForEnd(page, 20000), credit);
      assert.deepEqual(await pageSummary(page), replaySummary(shared.keys, shared.words), "the game as shared");
      assert.deepEqual([await page.isVisible("#rewatch"), await page.isVisible("#watch")], [true, false],
                       "watch again is offered, for the link to what was watched");

      await playAgain(page);
      await page.waitForFunction(() => !window.plasmaworm.ended && window.plasmaworm.presents >= 5);
      assert.equal(page.url(), `${origin}/?nomonster`, "the address of the same mode, without keys");
      await page.keyboard.press("6");
      await page.waitForTimeout(200);
      await page.keyboard.press("Escape");
      assert.equal(await waitForEnd(page), credit);
      const kept = await keptGameOf(page);
      assert.match(kept, /^plasmaworm game\nwords: nomonster\n/);
      assert.deepEqual(keysOf(kept), [54, 27], "the visitor's keys alone");
      assert.deepEqual(keptSummary(kept), await pageSummary(page));
      assert.deepEqual([await page.isVisible("#rewatch"), await page.isVisible("#watch")], [false, true]);
      assert.doesNotMatch(await page.getAttribute("#watch", "href"), new RegExp(shared.keys), "the own game's link");

      // Back at the shared game's address, the page opens as it does there.
      await page.goBack();
      await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0);
      assert.equal(page.url(), `${origin}/${address}`);
      await page.close();
    });
  }
}

for (const [words, mode] of [[[], "normal"], [["nomonster"], "nomonster"], [["debug"], "debug"],
                             [["nomonster", "debug"], "debug-nomonster"]]) {
  test(`the kept game of ${mode} downloads as a .pwgame named for its mode and time, and replays so`, timeouts,
       async () => {
    const page = await started(words.length ? `?${words.join("&")}` : "");
    await page.keyboard.press("6");
    await page.waitForTimeout(150);
    await page.keyboard.press("Escape");
    assert.equal(await waitForEnd(page), credit);
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#kept-game")]);
    const name = download.suggestedFilename();
    const stamp = name.match(/^plasmaworm-([a-z-]+)-(\d{4})-(\d\d)-(\d\d)-(\d\d)(\d\d)(\d\d)\.pwgame$/);
    assert.ok(stamp, name);
    assert.equal(stamp[1], mode);
    const [year, month, day, hours, minutes, seconds] = stamp.slice(2).map(Number);
    const named = new Date(year, month - 1, day, hours, minutes, seconds);
    assert.ok(Math.abs(Date.now() - named) < 60_000, `${name} is named for the end, ${new Date()}`);
    const file = path.join(mkdtempSync(path.join(process.env.TMPDIR ?? "/tmp", "plasmaworm-kept-")), name);
    await download.saveAs(file);
    const summary = JSON.parse(execFileSync(replay, ["--game", file, "--summary"]).toString());
    assert.deepEqual({ screen: summary.screen_sha256, palette: summary.palette_sha256 }, await pageSummary(page));
    await page.close();
  });
}

for (const [how, shareSheet] of [["the share sheet, where the browser has one", true],
                                 ["a copy, where it has none", false]]) {
  test(`share gives the game's link to ${how}`, timeouts, async () => {
    const context = await browser.newContext();
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin });
    await context.addInitScript(sheet => {
      if (sheet) navigator.share = async data => { window.shared = data; };
      else delete Navigator.prototype.share;
    }, shareSheet);
    const page = await started("?nomonster", context);
    await page.keyboard.press("Escape");
    assert.equal(await waitForEnd(page), credit);
    await page.click("#share");
    const link = await page.getAttribute("#watch", "href");
    assert.match(link, /^http.*\?nomonster&keys=\S+#watch$/);
    if (shareSheet) {
      assert.deepEqual(await page.evaluate(() => window.shared), { title: "plasmaworm", url: link });
      assert.equal(await page.textContent("#share-status"), "");
    } else {
      await page.waitForFunction(() => document.getElementById("share-status").textContent !== "");
      assert.equal(await page.textContent("#share-status"), "Copied.");
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    }
    await context.close();
  });
}

test("the end shows over the game's last picture, dimmed, with the credit line", timeouts, async () => {
  // The veil over a GPU's picture, whose pixels are the area-sampled ones.
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  await onHardwareGpu(context);
  const page = await started(sharedAddress, context);
  assert.equal(await waitForEnd(page, 20000), credit);
  assert.equal(await page.isVisible("#credit"), true);
  const { frames, veil } = await page.evaluate(() => ({ frames: window.plasmaworm.presents,
    veil: getComputedStyle(document.getElementById("end")).backgroundColor }));
  const [, alpha] = veil.match(/^rgba\(0, 0, 0, ([\d.]+)\)$/) ?? [];
  assert.ok(alpha > 0.3 && alpha < 0.8, `the picture shows through the veil ${veil}`);
  // The picture alone, the veil over it.
  await page.addStyleTag({ content: "#end > * { visibility: hidden }" });
  const pixels = await screenshotOfCanvas(page);
  const { off } = pictureDifference(pixels, replayPicture(shared.keys, shared.words, frames - 1), 1 - alpha);
  assert.ok(off <= 0.001, `${(off * 100).toFixed(3)} % of the pixels are off the last picture, dimmed`);
  await context.close();
});

test("the title card says the game flashes; asked for less motion, the notice comes first", timeouts, async () => {
  const plain = await browser.newPage();
  await plain.goto(`${origin}/`);
  await waitForTitleCard(plain);
  assert.match(await plain.textContent("#card"), /The game shows flashing colours\./);
  await plain.close();

  const context = await browser.newContext({ reducedMotion: "reduce" });
  for (const address of ["", sharedAddress]) {
    const page = await context.newPage();
    await page.goto(`${origin}/${address}`);
    await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0);
    assert.equal(await page.isVisible("#notice"), true, `${address}: the notice first`);
    assert.match(await page.textContent("#notice"), /flashing colours/);
    await page.keyboard.press("4");
    await waitForTitleCard(page);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.plasmaworm.presents), 0, `${address}: no game yet`);
    await page.click("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents > 0);
    await page.close();
  }
  await context.close();
});
