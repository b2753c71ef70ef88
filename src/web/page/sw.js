// Keeps the whole site in the browser's cache, so that after one visit the game starts with no
// network. The build stamps the site's version below (tools/site-list.mjs); a new version
// caches the new site whole before it takes over, then the old cache goes.
const kVersion = 'unstamped';
const kCache = `bunnyworks-${kVersion}`;

async function cacheSite() {
  const listing = await fetch('site-files.json', {cache: 'no-store'});
  if (!listing.ok) throw new Error(`site-files.json: ${listing.status}`);
  const {files} = await listing.json();
  const cache = await caches.open(kCache);
  // Fresh from the server, not from the browser's HTTP cache, which may hold an older file.
  await cache.addAll(['./', ...files].map((f) => new Request(f, {cache: 'no-cache'})));
}

self.addEventListener('install', (event) => {
  event.waitUntil(cacheSite().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('bunnyworks-') && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The site's files from the cache (the page's own query, such as ?scene=..., plays no part);
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const hit = await cache.match(request, {ignoreSearch: true});
    return hit ?? fetch(request);
  })());
});
