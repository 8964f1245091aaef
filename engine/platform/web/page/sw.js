// Keeps the page's files so that the game starts offline after the first visit. Every file
// comes from the cache first. The build names the loader, script, wasm and data by their
// content and writes a new version whenever any file changes; a new worker fetches its whole
// set past the browser's HTTP cache (a host may send old copies as fresh), then waits until the
// page says the player chose to reload, so one page never mixes old and new files.
"use strict";

const VERSION = "@VERSION@";
const CACHE = "baccarat-" + VERSION;
const FILES = ["@FILES@"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(FILES.map(async (name) => {
      const response = await fetch(new Request(name, { cache: "reload" }));
      if (!response.ok) throw new Error(name + ": " + response.status);
      // The page's address itself opens the page.
      if (name === "index.html") await cache.put("./", response.clone());
      await cache.put(name, response);
    }))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("baccarat-") && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting worker to take over once the player chose to reload.
self.addEventListener("message", (event) => {
  if (event.data === "baccarat-take-over") self.skipWaiting();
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
