// Keeps the site for play without a network. The build gives every file's
// name but the page's its version (?v=...), so a file under one name never
// changes: those are served from the kept copy, and asked of the server only
// when none is kept. The page is asked of the server first, past the
// browser's HTTP cache (a server that says nothing of how long its files
// keep leaves the browser guessing); the kept page is served when the server
// cannot be reached or takes longer than a few seconds, as a network that
// takes the connection and never answers does.
//
// Only the install keeps anything: the whole site of this worker's build at
// once, the page with its files, so the kept page always finds every file it
// names. A page fetched later is not kept: it may be a newer build's, whose
// files the cache has not yet. Nothing is written after the install, so an
// older worker still serving a page cannot put its files back after a new
// build's worker has let go of them.
const Kept = "plasmaworm";
// Every file of the site but this worker, the page as ./: the build writes them in.
const Site = /* the site's files */ [];
const page = new URL("./", location).href;
// How long the page waits for the server before it starts from its kept copy.
const PageTimeoutMs = 2500;

self.addEventListener("install", event => {
  event.waitUntil(caches.open(Kept).then(cache => cache.addAll(Site.map(name => new Request(name, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => event.waitUntil(caches.open(Kept).then(async cache => {
  const site = new Set(Site.map(name => new URL(name, location).href));
  for (const request of await cache.keys()) if (!site.has(request.url)) await cache.delete(request);
}).then(() => self.clients.claim())));

// The server's page, or the kept one if the server fails or is slow and a
// page is kept; with none kept, the server's answer whenever it comes.
async function freshPage() {
  const fetched = fetch(page, { cache: "no-cache" });
  const kept = await caches.match(page);
  if (!kept) return fetched;
  let timer;
  const late = new Promise(resolve => { timer = setTimeout(resolve, PageTimeoutMs); });
  try {
    const answer = await Promise.race([fetched.then(response => response, () => null), late]);
    return answer?.ok ? answer : kept;
  } finally {
    clearTimeout(timer);
  }
}

self.addEventListener("fetch", event => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  // Every mode and every key script is the same page, and so is index.html:
  // fetched and kept as ./, without the query, which may be longer than a
  // server takes.
  if ([page, `${page}index.html`].includes(url.origin + url.pathname)) {
    event.respondWith(freshPage());
  } else {
    event.respondWith(caches.match(url.href).then(kept => kept ?? fetch(event.request)));
  }
});
