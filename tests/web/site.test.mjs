// The site as a server hands it out, in headless Chromium: a new build
// reaches the next visit whole, every file of it, past the browser's HTTP
// cache and the offline copy of the build before; the page plays offline
// at / and at /index.html; a return visit asks for no versioned file and
// starts from the kept copy when the server never answers; the worker keeps
// every file of the site; the manifest's icons are there, of their sizes;
// ./play-web's server tells the browser to ask again for each file.
//   SITE=<build-web/site> REPLAY=<plasmaworm-replay> node --test tests/web/site.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { cpSync, mkdtempSync, readdirSync, readFileSync, utimesSync, writeFileSync } from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import { launchChromium, timeouts, visitedOnce, waitForTitleCard } from "./page_checks.mjs";
import { serveSite } from "./site_server.mjs";

const site = process.env.SITE;
let browser;

before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

// Stops the server now, its open connections too: the browser keeps some alive.
function closeServer(server) {
  server.close();
  server.closeAllConnections();
}

// The build's version, as the page names its script with it.
const versionOf = folder => readFileSync(path.join(folder, "index.html"), "utf8").match(/page\.js\?v=(\w+)/)[1];

// The versions of the site's files the page at hand loaded, by name: the
// page itself (by its script's name), and every file it fetched since.
function loadedVersions(page) {
  return page.evaluate(async () => {
    // The manifest is fetched outside the page's timeline: its link names it,
    // and it names the icons an install takes.
    const manifest = document.querySelector("link[rel=manifest]");
    const loaded = { "index.html": document.querySelector("script[src*='page.js']").getAttribute("src"),
                     "plasmaworm.webmanifest": manifest.getAttribute("href") };
    for (const { src } of (await (await fetch(manifest.href)).json()).icons) {
      const url = new URL(src, manifest.href);
      loaded[url.pathname.slice(1)] = url.search;
    }
    for (const entry of performance.getEntriesByType("resource")) {
      const url = new URL(entry.name);
      if (url.origin === location.origin) loaded[url.pathname.slice(1)] = url.search;
    }
    return Object.fromEntries(Object.entries(loaded).map(([name, search]) => [name, search.replace(/^.*\?v=/, "")]));
  });
}

// A copy of the site as deployed long ago: a server that sends no cache
// headers leaves a browser free to keep such files for weeks unasked.
function deployedLongAgo() {
  const folder = mkdtempSync(path.join(process.env.TMPDIR ?? "/tmp", "plasmaworm-site-"));
  cpSync(site, folder, { recursive: true });
  const longAgo = new Date("2024-01-01T00:00:00Z");
  for (const name of readdirSync(folder)) utimesSync(path.join(folder, name), longAgo, longAgo);
  return folder;
}

// The next build, as the build names it: every file that names another
// names it with the new version, and its time is now.
function buildAnew(folder, version) {
  const old = versionOf(folder);
  for (const name of readdirSync(folder).filter(name => /\.(html|js|webmanifest)$/.test(name))) {
    const file = path.join(folder, name);
    writeFileSync(file, readFileSync(file, "utf8").replaceAll(`?v=${old}`, `?v=${version}`));
  }
}

// A reload, and another if it is lost, up to three. Chromium can lose a
// reload that comes in the instant a new build's worker takes over from the
// one serving the page: the older worker is stopped with the page unanswered,
// and the tab waits until the visitor reloads again (the lost load is then
// reported aborted).
async function reloadAsAVisitorWould(page) {
  for (let reload = 1; ; ++reload) {
    try {
      return await page.reload({ timeout: 10_000 });
    } catch (error) {
      if (reload === 3 || !(error.name === "TimeoutError" || error.message.includes("ERR_ABORTED"))) throw error;
    }
  }
}

test("a new build shows whole on the next visit and on a reload; offline both / and /index.html play", timeouts,
     async () => {
  const folder = deployedLongAgo();
  const first = versionOf(folder);
  const { own, context, page } = await visitedOnce(browser, folder);
  try {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.reload();
    await waitForTitleCard(page);

    buildAnew(folder, "0123456789ab");
    const files = readdirSync(folder).filter(name => name !== "service_worker.js").sort();
    const everyFile = version => Object.fromEntries(files.map(name => [name, version]));
    for (const [visit, go] of [["the next visit", () => page.goto(`${own.origin}/?nomonster`)],
                               ["a reload", () => reloadAsAVisitorWould(page)]]) {
      await go();
      await waitForTitleCard(page);
      const loaded = await loadedVersions(page);
      assert.deepEqual(Object.fromEntries(files.map(name => [name, loaded[name]])), everyFile("0123456789ab"),
                       `${visit}: every file of the new build, none of ${first}`);
    }
    // The new build's worker keeps its own files alone, once its activation
    // has let go of the older ones: a worker that skips waiting takes the
    // page over before its activate event has run.
    await page.waitForFunction(() => navigator.serviceWorker.controller?.scriptURL.endsWith("v=0123456789ab") &&
                                     navigator.serviceWorker.controller.state === "activated");
    const kept = await page.evaluate(async () =>
      (await (await caches.open("plasmaworm")).keys()).map(request => new URL(request.url)));
    assert.ok(kept.length > 0 && kept.every(url => url.search === "?v=0123456789ab" || url.pathname === "/"),
              `kept: ${kept.map(url => url.pathname + url.search)}`);

    await context.setOffline(true);
    closeServer(own.server);
    for (const address of ["/", "/index.html", "/index.html?debug", "/?nomonster#watch"]) {
      await page.goto(`${own.origin}${address}`);
      await waitForTitleCard(page);
      await page.click("#stage");
      await page.waitForFunction(() => window.plasmaworm.presents >= 5);
      assert.deepEqual(Object.values(await loadedVersions(page)).filter(version => version !== "0123456789ab"), [],
                       `${address} offline: the new build's files`);
    }
  } finally {
    // A server that stays open would keep this file's tests from ending.
    closeServer(own.server);
    await context.close();
  }
});

// A return visit, the worker in charge: the server is asked for the page and
// for no file whose name carries its version, as those never change. The
// browser's own check for a new worker asks for the worker's script, which
// is how a new build is found. Then a network that takes the connection and
// never answers: the page starts from the kept copy within 4 s.
test("a return visit asks for no versioned file, and starts offline within 4 s from a server that never answers",
     timeouts, async () => {
  const { own, context, page } = await visitedOnce(browser, site);
  try {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const asked = [];
    own.server.on("request", request => asked.push(request.url));
    await page.goto(`${own.origin}/?nomonster`);
    await waitForTitleCard(page);
    assert.deepEqual(asked.filter(url => url.includes("?v=") && !url.startsWith("/service_worker.js?")), [],
                     `asked: ${asked}`);
    assert.ok(asked.some(url => url.startsWith("/?nomonster") || url === "/"), `the page is asked: ${asked}`);

    own.server.removeAllListeners("request");
    own.server.on("request", () => {});
    const start = performance.now();
    await page.goto(`${own.origin}/`, { waitUntil: "commit" });
    await waitForTitleCard(page);
    const took = performance.now() - start;
    assert.ok(took < 4000, `the title card after ${Math.round(took)} ms`);
  } finally {
    closeServer(own.server);
    await context.close();
  }
});

// The worker on a page of none of the site's files, which fetches nothing:
// all it keeps is what its install keeps, the list the build wrote into it.
test("the service worker keeps at its install every file of the site but itself, and nothing else", timeouts,
     async () => {
  const own = await serveSite(site);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.route(`${own.origin}/blank.html`, route => route.fulfill({ contentType: "text/html", body: "" }));
    await page.goto(`${own.origin}/blank.html`);
    const version = versionOf(site);
    const kept = await page.evaluate(async script => {
      await navigator.serviceWorker.register(script);
      await navigator.serviceWorker.ready;
      return (await (await caches.open("plasmaworm")).keys()).map(request => new URL(request.url))
        .map(url => url.pathname + url.search);
    }, `service_worker.js?v=${version}`);
    const files = readdirSync(site).filter(name => !["index.html", "service_worker.js"].includes(name));
    assert.deepEqual(kept.sort(), ["/", ...files.map(name => `/${name}?v=${version}`)].sort());
  } finally {
    closeServer(own.server);
    await context.close();
  }
});

// What a browser installs the page with: a manifest it reads without a fault,
// whose every icon is a picture of the size it says: a 512 px one, for any
// use, and a maskable one.
test("the manifest names a 512 px icon, for any use and maskable, of its size", timeouts, async () => {
  const own = await serveSite(site);
  const page = await browser.newPage();
  try {
    await page.goto(`${own.origin}/`);
    await waitForTitleCard(page);
    const cdp = await page.context().newCDPSession(page);
    const { url, errors, data } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const icons = JSON.parse(data).icons;
    const shown = await page.evaluate(async ({ url, icons }) => Promise.all(icons.map(async icon => {
      const picture = await createImageBitmap(await (await fetch(new URL(icon.src, url))).blob());
      return `${picture.width}x${picture.height}`;
    })), { url, icons });
    assert.deepEqual(shown, icons.map(icon => icon.sizes), "each icon is the size it says");
    const sizes = purpose => icons.filter(icon => (icon.purpose ?? "any").split(" ").includes(purpose))
      .map(icon => icon.sizes);
    assert.deepEqual(sizes("any"), ["512x512"]);
    assert.deepEqual(sizes("maskable"), ["512x512"]);
  } finally {
    await page.close();
    closeServer(own.server);
  }
});

test("./play-web's server marks every answer Cache-Control: no-cache", timeouts, async () => {
  const server = spawn(new URL("../../scripts/serve-web", import.meta.url).pathname, ["0", site],
                       { stdio: ["ignore", "pipe", "inherit"] });
  try {
    const [line] = await createInterface({ input: server.stdout })[Symbol.asyncIterator]().next()
      .then(({ value }) => [value]);
    const origin = line.match(/http:\/\/127\.0\.0\.1:\d+/)[0];
    for (const name of ["", "index.html", "page.js", "plasmaworm.wasm"]) {
      const response = await fetch(`${origin}/${name}`);
      assert.equal(response.status, 200, name);
      assert.equal(response.headers.get("cache-control"), "no-cache", name);
    }
  } finally {
    server.kill();
  }
});
