// How the page meets its visitor beyond the game's digits, in headless
// Chromium: each game ends as the replay tool plays the keys it was given.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { credit, pageSummary, replay, replaySummary, setHidden, timeouts, useBrowser, waitForEnd, waitForTitleCard }
  from "./page_checks.mjs";

const session = useBrowser();

const nothingTyped = replaySummary("", ["nomonster"]);

// The game just played, as its kept game holds it: the codes the replay reads
// from it, frame by frame, and the final state the replay ends it in.
async function keptGame(page) {
  const kept = await page.evaluate(async () => (await fetch(document.getElementById("kept-game").href)).text());
  const codes = execFileSync(replay, ["--game", "-", "--trace", "-"], { input: kept }).toString().trim().split("\n")
    .map(line => JSON.parse(line).key).filter(key => key !== 0);
  const summary = JSON.parse(execFileSync(replay, ["--game", "-", "--summary"], { input: kept }).toString());
  return { codes, replayed: { screen: summary.screen_sha256, palette: summary.palette_sha256 } };
}

// Waits until the game has played count more frames, or has ended.
async function framesLater(page, count) {
  const now = await page.evaluate(() => window.plasmaworm.presents);
  await page.waitForFunction(until => window.plasmaworm.presents >= until || window.plasmaworm.ended, now + count);
}

// The title card of ?nomonster in a page of its own, on a desktop.
async function openTitleCard(context) {
  const page = await context.newPage();
  await page.goto(`${session.origin}/?nomonster`);
  await waitForTitleCard(page);
  return page;
}

const arrowSwitch = page => page.getByRole("switch", { name: "Arrow keys steer" });
const hintText = "steer with 8 4 6 2, or turn on arrow keys";

// Turning outwards, as the digits 4, 2, 6, 8 would, then Esc.
for (const [how, keys] of [["the arrow keys", ["ArrowLeft", "ArrowDown", "ArrowRight", "ArrowUp"]],
                           ["W A S D", ["KeyA", "KeyS", "KeyD", "KeyW"]]]) {
  test(`with the switch on, ${how} steer as 4 2 6 8`, timeouts, async () => {
    const context = await session.browser.newContext();
    const page = await openTitleCard(context);
    assert.equal(await arrowSwitch(page).isChecked(), false, "off unless the visitor asks");
    await arrowSwitch(page).click();
    await page.keyboard.press("Enter");  // the switch let the focus go: the next key starts
    await page.waitForFunction(() => window.plasmaworm.presents > 0);
    for (const [i, key] of keys.entries()) {
      await page.keyboard.press(key);
      await framesLater(page, 10 * (i + 1));
    }
    await page.keyboard.press("Escape");
    assert.equal(await waitForEnd(page), credit);
    const { codes, replayed } = await keptGame(page);
    assert.deepEqual(codes, [52, 50, 54, 56, 27]);
    assert.deepEqual(await pageSummary(page), replayed);
    assert.equal(await page.isVisible("#hint"), false, "no hint while the arrows steer");
    await context.close();
  });
}

test("with the switch off an arrow steers nothing, and a hint says how to steer while the game goes on", timeouts,
     async () => {
  const context = await session.browser.newContext();
  const page = await openTitleCard(context);
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents > 0);
  await page.keyboard.press("ArrowLeft");
  const hint = page.locator("#hint");
  await hint.waitFor();
  assert.equal(await hint.textContent(), hintText);
  const box = await hint.boundingBox(), stage = await page.locator("#stage").boundingBox();
  assert.ok(box.y >= stage.y && box.y + box.height <= stage.y + stage.height && box.height < 60,
            `one line over the picture: ${JSON.stringify(box)}`);
  await framesLater(page, 10);
  // Straight up to the wall, as with no key at all; the hint fades by itself.
  assert.equal(await waitForEnd(page), credit);
  assert.deepEqual(await pageSummary(page), nothingTyped);
  assert.deepEqual((await keptGame(page)).codes, [75], "the arrow reached the game as its two codes, 0 and 75");
  assert.equal(await page.isVisible("#hint"), false, "the hint is gone with the game");
  await context.close();
});

test("the switch is remembered once the visitor has changed it, and only then", timeouts, async () => {
  const context = await session.browser.newContext();
  const page = await openTitleCard(context);
  const kept = () => page.evaluate(() => ({ ...localStorage }));
  await page.click("#stage");
  await page.keyboard.press("Escape");
  await waitForEnd(page);
  assert.deepEqual(await kept(), {}, "a game alone keeps nothing");
  // Whether the switch is clicked on a visit, and how the next finds it.
  for (const [click, checked] of [[false, false], [true, true], [false, true], [true, false]]) {
    await page.reload();
    await waitForTitleCard(page);
    if (click) await arrowSwitch(page).click();
    await page.reload();
    await waitForTitleCard(page);
    assert.equal(await arrowSwitch(page).isChecked(), checked);
    assert.equal(Object.keys(await kept()).length, checked || click ? 1 : 0, "kept once changed");
  }
  await context.close();
});

test("a hidden page plays no frame, and the game goes on where it was once the visitor presses a key", timeouts,
     async () => {
  const context = await session.browser.newContext();
  const page = await openTitleCard(context);
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 20);
  await setHidden(page, true);
  const held = await page.evaluate(() => window.plasmaworm.presents);
  await page.waitForTimeout(3000);
  assert.equal(await page.evaluate(() => window.plasmaworm.presents), held, "no frame while hidden");
  await setHidden(page, false);
  assert.equal(await page.innerText("#paused"), "paused — click or press a key");
  assert.equal(await page.isVisible("#paused"), true);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.plasmaworm.presents), held, "still held once shown");
  // The 4 that goes on is not typed: the worm still runs straight up to the wall.
  const resumed = Date.now();
  await page.keyboard.press("4");
  assert.equal(await waitForEnd(page), credit);
  const rest = (Date.now() - resumed) / 1000;
  assert.ok(rest > (100 - held) / 70.086 * 0.9, `the ${100 - held} frames left took ${rest} s: none was made up`);
  assert.equal(await page.isVisible("#paused"), false);
  assert.deepEqual(await pageSummary(page), nothingTyped);
  await context.close();
});

// A gamepad of the standard mapping, as navigator.getGamepads() shows it;
// the page's reads are counted.
async function withFakeGamepads(context) {
  await context.addInitScript(() => {
    const pads = [null, null];
    window.gamepadReads = 0;
    navigator.getGamepads = () => {
      window.gamepadReads++;
      return pads;
    };
    // Plugs a pad in at index, or pulls it out (null).
    window.plugGamepad = index => {
      const pad = pads[index] = { index, connected: true, mapping: "standard", axes: [0, 0, 0, 0],
                                  buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      window.dispatchEvent(Object.assign(new Event("gamepadconnected"), { gamepad: pad }));
    };
    window.unplugGamepad = index => {
      const pad = pads[index];
      pads[index] = null;
      window.dispatchEvent(Object.assign(new Event("gamepaddisconnected"), { gamepad: pad }));
    };
    window.setGamepad = (index, buttons, axes) => {
      pads[index].buttons.forEach((button, i) => { button.pressed = buttons.includes(i); });
      pads[index].axes = axes;
    };
  });
}

const A = 0, Back = 8, Start = 9, DpadUp = 12, DpadLeft = 14, DpadRight = 15;

test("a page without a gamepad never reads one", timeouts, async () => {
  const context = await session.browser.newContext();
  await withFakeGamepads(context);
  const page = await openTitleCard(context);
  await page.click("#stage");
  await page.waitForFunction(() => window.plasmaworm.presents >= 20);
  await page.keyboard.press("Escape");
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => window.gamepadReads), 0);
  await context.close();
});

test("a gamepad starts the game, steers it with its D-pad and stick, is swapped for another and ends it", timeouts,
     async () => {
  const context = await session.browser.newContext();
  await withFakeGamepads(context);
  const page = await openTitleCard(context);
  const pad = (index, buttons, axes = [0, 0]) =>
    page.evaluate(([index, buttons, axes]) => window.setGamepad(index, buttons, axes), [index, buttons, axes]);
  await page.evaluate(() => window.plugGamepad(0));
  await pad(0, [A]);
  await page.waitForFunction(() => window.plasmaworm.presents > 0);
  // Left on the D-pad and held while the stick points down: the D-pad wins
  // until let go. A stick pushed less than half way points nowhere, and one
  // held right stays right near the diagonal.
  const steps = [[[DpadLeft], [0, 0.9]], [[], [0, 0.9]], [[], [-0.4, 0]], [[], [0.9, 0.1]], [[], [0.6, 0.65]]];
  for (const [i, [buttons, axes]] of steps.entries()) {
    await pad(0, buttons, axes);
    await framesLater(page, 8 * (i + 1));
  }
  await page.evaluate(() => { window.unplugGamepad(0); window.plugGamepad(1); });
  await pad(1, [DpadUp]);
  await framesLater(page, 10);
  await pad(1, [Back]);
  assert.equal(await waitForEnd(page), credit);
  const { codes, replayed } = await keptGame(page);
  assert.deepEqual(codes, [52, 50, 54, 56, 27]);
  assert.deepEqual(await pageSummary(page), replayed);

  // Start plays again from the end card.
  await pad(1, []);
  await pad(1, [Start]);
  await page.waitForFunction(() => !window.plasmaworm.ended && window.plasmaworm.presents > 0);
  await page.evaluate(() => window.unplugGamepad(1));
  await page.keyboard.press("Escape");
  assert.equal(await waitForEnd(page), credit);
  await context.close();
});

// Waits until the page has read its pads twice more: the first may have been under way.
async function padsReadLater(page) {
  const now = await page.evaluate(() => window.gamepadReads);
  await page.waitForFunction(until => window.gamepadReads >= until, now + 2);
}

test("a gamepad steers only a game being played: what it held on the card or while the game was held is not typed, " +
     "and one plugged in again is new", timeouts, async () => {
  const context = await session.browser.newContext();
  await withFakeGamepads(context);
  const page = await openTitleCard(context);
  const pad = async buttons => {
    await page.evaluate(buttons => window.setGamepad(0, buttons, [0, 0]), buttons);
    await padsReadLater(page);
  };
  await page.evaluate(() => window.plugGamepad(0));
  // Left held as A starts the game: the worm goes on up until the right.
  await pad([A, DpadLeft]);
  await page.waitForFunction(() => window.plasmaworm.presents > 0);
  await framesLater(page, 5);
  await pad([DpadRight]);
  await framesLater(page, 10);
  // Up, pressed and let go of while the game is held, and Start to go on.
  await setHidden(page, true);
  await pad([DpadUp]);
  await pad([]);
  await setHidden(page, false);
  await pad([Start]);
  await pad([]);
  assert.equal(await page.isVisible("#paused"), false, "Start went on with the game");
  await pad([DpadUp]);
  await framesLater(page, 10);
  // Pulled out with up held, and plugged in again holding it: a new press.
  await page.evaluate(() => { window.unplugGamepad(0); window.plugGamepad(0); });
  await pad([DpadUp]);
  await framesLater(page, 5);
  await pad([Back]);
  assert.equal(await waitForEnd(page), credit);
  const { codes, replayed } = await keptGame(page);
  assert.deepEqual(codes, [54, 56, 56, 27]);
  assert.deepEqual(await pageSummary(page), replayed);
  await context.close();
});

// Where two boxes come nearest, in CSS pixels: 0 when they touch.
function distance(a, b) {
  const dx = Math.max(0, a.x - (b.x + b.width), b.x - (a.x + a.width));
  const dy = Math.max(0, a.y - (b.y + b.height), b.y - (a.y + a.height));
  return Math.hypot(dx, dy);
}

// The text, links and buttons of what shows, each readable and large enough for a finger.
async function expectReadable(page, selector) {
  const shown = await page.locator(selector).evaluate(card => [card, ...card.querySelectorAll("*")]
    .filter(element => element.checkVisibility())
    .map(element => ({ tag: element.tagName, text: element.textContent.slice(0, 20),
                       ownText: [...element.childNodes].some(node => node.nodeType === Node.TEXT_NODE &&
                                                                     node.textContent.trim() !== ""),
                       font: parseFloat(getComputedStyle(element).fontSize),
                       height: element.getBoundingClientRect().height })));
  for (const { tag, text, ownText, font, height } of shown) {
    if (ownText) assert.ok(font >= 14, `${selector}: ${tag} "${text}" at ${font} px`);
    if (["A", "BUTTON", "LABEL"].includes(tag)) assert.ok(height >= 24, `${selector}: ${tag} "${text}" ${height} px tall`);
  }
  assert.ok(shown.some(element => element.ownText), `${selector} shows text`);
}

for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }]) {
  test(`on a ${viewport.width} x ${viewport.height} phone Esc stands apart, ends on a second tap, and the cards read`,
       timeouts, async () => {
    const context = await session.browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    const page = await context.newPage();
    // A long spiral of scripted keys keeps the worm alive for six seconds.
    const keys = "0:52,40:50,120:54,250:56";
    await page.goto(`${session.origin}/?nomonster&keys=${keys}`);
    await page.waitForFunction(() => window.plasmaworm.presents > 0);
    const button = name => page.getByRole("button", { name, exact: true });
    const esc = await button("Esc").boundingBox();
    for (const name of ["up", "left", "right", "down", "Esc"]) {
      const box = await button(name).boundingBox();
      assert.ok(box.width >= 48 && box.height >= 48, `${name} is ${box.width} x ${box.height}`);
      if (name !== "Esc") assert.ok(distance(box, esc) >= 40, `Esc is ${distance(box, esc)} px from ${name}`);
    }

    const ended = () => page.evaluate(() => window.plasmaworm.ended);
    await button("Esc").tap();
    assert.equal(await page.textContent("#hint"), "tap again to end");
    assert.equal(await page.isVisible("#hint"), true);
    await page.waitForTimeout(1700);
    await button("Esc").tap();
    await framesLater(page, 10);
    assert.equal(await ended(), false, "a tap 1.7 s after the first asks again");
    await button("Esc").tap();
    assert.equal(await waitForEnd(page), credit);
    const { codes, replayed } = await keptGame(page);
    assert.equal(codes.filter(code => code === 27).length, 1, "one Esc typed");
    assert.deepEqual(await pageSummary(page), replayed);
    await expectReadable(page, "#end");
    await expectReadable(page, "#modes");
    await page.goto(`${session.origin}/`);
    await waitForTitleCard(page);
    await expectReadable(page, "#card");
    const stage = await page.locator("#stage").boundingBox();
    // What the card shows: the keyboard's words are hidden on a touch screen.
    for (const box of await page.locator("#card > *").evaluateAll(elements => elements
      .filter(element => element.checkVisibility())
      .map(element => JSON.parse(JSON.stringify(element.getBoundingClientRect()))))) {
      assert.ok(box.top >= stage.y && box.bottom <= stage.y + stage.height, `the card's ${JSON.stringify(box)} in the picture`);
    }
    await context.close();
  });
}
