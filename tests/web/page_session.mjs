// What the browser tests share: the built site served on 127.0.0.1, headless
// Chromium, the waits for the page's cards and the game's end state beside
// the replay tool's.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay>
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { serveSite } from "./site_server.mjs";

export const site = process.env.SITE;
export const replay = process.env.REPLAY;
export const credit = "\r\nThis plasma was made by Morlu / VKD\r\n\r\n";

// Each test's limit: a game of the replay's keys lasts a few seconds.
export const timeouts = { timeout: 60_000 };

// { server, browser, origin }: the site's server and a browser to visit it.
export async function openBrowser() {
  assert.ok(site && replay, "set SITE and REPLAY");
  const { server, origin } = await serveSite(site);
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const browser = await chromium.launch({
    executablePath,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  return { server, browser, origin };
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

// The title card, its module loaded: the next move starts the game.
export async function waitForTitleCard(page) {
  await page.waitForFunction(() => performance.getEntriesByName("plasmaworm-ready").length > 0);
  assert.equal(await page.isVisible("#card"), true, "the title card is shown");
}

export async function waitForEnd(page, timeout = 10000) {
  await page.waitForFunction(() => window.plasmaworm.ended, null, { timeout });
  return page.textContent("#credit");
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
