// The site kept for use offline: every file of it cached under the version
// its contents hash to (written by the build), answered from that cache
// first; a new site, a new version, takes over on the next visit and the old
// cache goes.
"use strict";

const version = "@KELVORAN_SITE_VERSION@";
const files = @KELVORAN_SITE_FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(version)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== version).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(version)
      .then((cache) => cache.match(event.request, { ignoreSearch: true, ignoreVary: true }))
      .then((kept) => kept || fetch(event.request)),
  );
});
