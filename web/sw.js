// Keeps the game's files so the page starts and plays without a network. The build stamps the
// version below with a hash of the site: a new build is a new worker with a cache of its own,
// and the old cache goes once the new worker takes over.
'use strict';

const VERSION = '@SITE_VERSION@';
const CACHE = 'tessera-' + VERSION;
const FILES = ['./', 'index.html', 'tessera.js', 'tessera.wasm', 'tessera.data', 'manifest.json',
               'icon.png'];

self.addEventListener('install', (event) => {
  // 'reload' skips the HTTP cache, so a new version never caches an older file.
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tessera-') && k !== CACHE)
                                                      .map((k) => caches.delete(k))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Only the game's own files: the score server and event servers go to the network as they are.
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The page's options are its query string: every ?seed=… is the one page.
    const cached = await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  }));
});
