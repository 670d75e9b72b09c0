// The site's service worker: keeps the site's own files in a cache named after the build that
// made them, and answers from that cache first, so that the page, once loaded from the club's web
// server, also starts and runs with no network. A new build brings a new cache and drops the old.
'use strict';
const CACHE = 'molvekan-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith('molvekan-') && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// Only the site's own files; anything else goes to the network as without the worker.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) { return kept || fetch(request); });
  }));
});
