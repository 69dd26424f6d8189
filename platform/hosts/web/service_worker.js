// Keeps the site for play without a network. Every answer of the server is
// kept, and the kept one is served when the server cannot be reached; the
// whole site is kept at the first visit.
const Kept = "plasmaworm";
const Site = ["./", "page.js", "gpu_picture.js", "address.js", "share.js", "touch_pad.js", "hint.js", "arrow_keys.js",
              "gamepad.js", "plasmaworm.js", "plasmaworm.wasm", "plasmaworm.webmanifest", "icon.png"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(Kept).then(cache => cache.addAll(Site)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", event => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  // Every mode and every key script is the same page: fetched and kept
  // without the query, which may be longer than a server takes.
  const key = url.origin + url.pathname;
  event.respondWith(fetch(url.search ? key : event.request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(Kept).then(cache => cache.put(key, copy)));
    }
    return response;
  }, () => caches.match(key).then(kept => kept ?? Response.error())));
});
