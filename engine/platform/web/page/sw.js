// Keeps the page's files so that the game starts offline after the first visit. Every file
// comes from the cache first; the build writes a new version when any file changes, and the
// new worker then fetches the new set before it takes over.
"use strict";

const VERSION = "@VERSION@";
const CACHE = "baccarat-" + VERSION;
const FILES = ["./", "index.html", "loader.js", "baccarat.js", "baccarat.wasm", "baccarat.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("baccarat-") && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(request, { ignoreSearch: true }) ||
                   (request.mode === "navigate" ? await cache.match("index.html") : undefined);
    return cached || fetch(request);
  }));
});
