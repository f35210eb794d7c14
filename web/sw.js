// The service worker: keeps one copy of the site per build, so the game starts offline once it has
// been visited. The build writes its version below; a new build's worker fills a new cache and
// deletes the old ones once it takes over, so players never mix two builds' files.
"use strict";
const VERSION = "@BUILD_VERSION@";
const CACHE = "beamup-" + VERSION;
// What a start needs; the fallback font is cached the first time the game fetches it.
const CORE = ["./", "index.html", "beamup.js", "beamup.wasm", "manifest.json", "icons/icon-192.png", "icons/icon-512.png",
              "icons/icon-maskable-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("beamup-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only this site's own files; the promotion service, scripts of a test run and anything with a
  // query the page reads go to the network as they are.
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const path = url.pathname.replace(/^.*\//, "");
  const cacheable = request.mode === "navigate" || CORE.includes(path) || url.pathname.includes("/fonts/") ||
                    url.pathname.includes("/icons/");
  if (!cacheable) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        return fetch(request).then((response) => {
          if (response.ok && request.mode !== "navigate") cache.put(request, response.clone());
          return response;
        });
      })));
});
