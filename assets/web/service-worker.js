// Keeps the page and everything it loads, so the app starts offline after the first visit:
// the shared files and the pack of the device class the page registered it for
// ("service-worker.js?art=phone"), never the other class's. The cache's name carries a digest
// of the files: a new build installs a new cache, and the old one is dropped once the new one
// is complete.
const CACHE = '@CACHE_NAME@';
const CLASS_FILES = @CLASS_FILES@;
const FILES = @FILES@.concat(CLASS_FILES[new URL(self.location).searchParams.get('art')] || []);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('@CACHE_PREFIX@') && n !== CACHE)
                                         .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first (the query, as "?log", does not make another page); anything not kept
// goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const lookup = request.mode === 'navigate' ? caches.match('./', {cacheName: CACHE})
                                             : caches.match(request, {cacheName: CACHE, ignoreSearch: true});
  event.respondWith(lookup.then((kept) => kept || fetch(request)));
});
