// The page for assistive technology and on a phone, in headless Chromium:
// axe-core finds no fault on the title card, in play, on the end card, on the
// flashing notice and on a problem page; the canvas shows the focus it holds;
// a phone's pad is there from the first paint, its words are a finger's and
// its links and buttons a finger's size.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test tests/web/access.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { endWithEsc, setHidden, timeouts, useBrowser, waitForTitleCard } from "./page_checks.mjs";

const session = useBrowser();
const axe = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const desk = { viewport: { width: 1280, height: 800 } };
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// axe-core's faults on the page as it is: each rule's name, how bad, and where.
async function accessFaults(page) {
  await page.addScriptTag({ content: axe });
  return page.evaluate(async () => (await window.axe.run()).violations
    .map(({ id, impact, nodes }) => `${id} (${impact}): ${nodes.map(node => node.target.join(" ")).join(", ")}`));
}

async function open(device, address, options = {}) {
  const context = await session.browser.newContext({ ...device, ...options });
  const page = await context.newPage();
  await page.goto(`${session.origin}/${address}`);
  await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0 ||
                                   document.documentElement.dataset.state === "problem");
  return page;
}

// Each moment of the page, as the visitor comes to it.
const moments = [
  ["the title card", {}, "", async () => {}],
  ["the flashing notice", { reducedMotion: "reduce" }, "", async page => {
    assert.equal(await page.isVisible("#notice"), true);
  }],
  ["the game in play", {}, "?nomonster", async page => {
    await page.click("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  }],
  ["the end card", {}, "?nomonster", async page => {
    await page.click("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents >= 5);
    await endWithEsc(page);
  }],
  ["a problem page", {}, "?keys=not-a-key", async page => {
    assert.equal(await page.isVisible("#problem"), true);
    assert.equal(await page.locator("#modes [aria-current]").count(), 0, "no mode is marked as the current one");
  }],
];

for (const [device, deviceName] of [[desk, "at 1280 x 800"], [phone, "on a phone"]]) {
  for (const [moment, options, address, reach] of moments) {
    test(`axe-core finds no fault on ${moment} ${deviceName}, which has one main and one h1`, timeouts, async () => {
      const page = await open(device, address, options);
      await reach(page);
      assert.deepEqual(await accessFaults(page), []);
      assert.equal(await page.locator("main").count(), 1);
      assert.equal(await page.locator("h1").count(), 1);
      await page.context().close();
    });
  }
}

test("the page describes itself, and the canvas that holds the focus at load shows it", timeouts, async () => {
  const page = await open(desk, "");
  await waitForTitleCard(page);
  assert.ok((await page.getAttribute("meta[name=description]", "content")).length > 50, "a description");
  assert.deepEqual(await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const { outlineStyle, outlineWidth } = getComputedStyle(canvas);
    return [document.activeElement === canvas, canvas.matches(":focus-visible"), outlineStyle, outlineWidth];
  }), [true, true, "solid", "2px"]);
  await page.context().close();
});

test("a phone's pad holds its place from the first paint: nothing moves as the page loads", timeouts, async () => {
  const context = await session.browser.newContext(phone);
  await context.addInitScript(() => {
    window.shifts = [];
    new PerformanceObserver(list => window.shifts.push(...list.getEntries().map(entry => entry.value)))
      .observe({ type: "layout-shift", buffered: true });
  });
  const page = await context.newPage();
  await page.goto(`${session.origin}/`);
  await waitForTitleCard(page);
  assert.equal(await page.isVisible("#pad"), true);
  // Shifts are told after the frame they came in.
  await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.deepEqual(await page.evaluate(() => window.shifts), []);
  await context.close();
});

// What each card says on each screen, as it is shown (innerText leaves out
// what is hidden): the title card, the paused one and the end.
for (const [device, deviceName, says, saysNot] of [
  [desk, "at 1280 x 800",
   ["click, tap or press a key to start", "fullscreen", "paused — click or press a key", "Enter"],
   ["tap to start", "— tap"]],
  [phone, "on a phone", ["tap to start", "the pad or a swipe", "paused — tap"], ["press a key", "F11", "Enter"]],
]) {
  test(`the cards ${deviceName} say ${says.join(", ")}`, timeouts, async () => {
    const page = await open(device, "?nomonster");
    await waitForTitleCard(page);
    const card = await page.innerText("#card");
    await page.click("#stage");
    await page.waitForFunction(() => window.plasmaworm.presents >= 5);
    await setHidden(page, true);
    await setHidden(page, false);
    const paused = await page.innerText("#paused");
    await page.click("#stage");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => window.plasmaworm.ended);
    const cards = `${card}\n${paused}\n${await page.innerText("#end")}`;
    for (const words of says) assert.ok(cards.includes(words), `the cards say ${words}: ${cards}`);
    for (const words of saysNot) assert.ok(!cards.includes(words), `the cards do not say ${words}: ${cards}`);
    await page.context().close();
  });
}

test("on a phone every link and button of the cards and the modes is 44 CSS pixels or more each way", timeouts,
     async () => {
  const page = await open(phone, "?nomonster");
  await waitForTitleCard(page);
  const small = selector => page.locator(selector).evaluateAll(elements => elements
    .filter(element => element.checkVisibility())
    .map(element => [element.textContent.trim(), element.getBoundingClientRect()])
    .filter(([, box]) => box.width < 44 || box.height < 44)
    .map(([text, box]) => `${text}: ${box.width} x ${box.height}`));
  const targets = ".overlay a, .overlay button, .overlay label, #modes a, #modes button";
  assert.deepEqual(await small(targets), [], "on the title card");
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 5);
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.plasmaworm.ended);
  assert.deepEqual(await small(targets), [], "on the end card");
  await page.context().close();
});
