// Keeps the site for play without a network. Every file is asked of the
// server first, past the browser's HTTP cache (a server that says nothing of
// how long its files keep leaves the browser guessing), and every answer is
// kept; the kept one is served when the server cannot be reached. The whole
// site is kept at the first visit. The build gives each file's name its
// version, so a page only ever loads the files of its own build; a new
// build's worker keeps its own files and lets go of the older ones.
const Kept = "plasmaworm";
// Every file of the site but this worker, the page as ./: the build writes them in.
const Site = /* the site's files */ [];
const page = new URL("./", location).href;

const fresh = url => fetch(url, { cache: "no-cache" });

self.addEventListener("install", event => {
  event.waitUntil(caches.open(Kept).then(cache => cache.addAll(Site.map(name => new Request(name, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => event.waitUntil(caches.open(Kept).then(async cache => {
  const site = new Set(Site.map(name => new URL(name, location).href));
  for (const request of await cache.keys()) if (!site.has(request.url)) await cache.delete(request);
}).then(() => self.clients.claim())));

self.addEventListener("fetch", event => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  // Every mode and every key script is the same page, and so is index.html:
  // fetched and kept as ./, without the query, which may be longer than a
  // server takes.
  const key = [page, `${page}index.html`].includes(url.origin + url.pathname) ? page : url.href;
  event.respondWith(fresh(key).then(response => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(Kept).then(cache => cache.put(key, copy)));
    }
    return response;
  }, () => caches.match(key).then(kept => kept ?? Response.error())));
});
