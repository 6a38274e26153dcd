// Keeps the page's own files, so that once the page has been opened over http(s) it opens and
// plays with the network gone. The cache is named after the files' contents (the build writes
// the name and the list below): a new build brings a new worker, which fills its own cache and
// drops the ones before it. Only this page's files are answered from the cache; every other
// request goes to the network untouched.
'use strict';

const CACHE_PREFIX = 'monozero-';
const CACHE = CACHE_PREFIX + '@MONOZERO_PAGE_VERSION@';
const FILES = [@MONOZERO_PAGE_FILES@];

self.addEventListener('install', (event) => {
  // 'no-cache': the browser's own cache may still hold the previous build's files.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's file that a request asks for, or null for anything else. Opening the folder or
// the page with a query (index.html?clock=...) is the page itself.
function pageFileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin ||
      !url.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) {
    return 'index.html';
  }
  return FILES.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const file = pageFileOf(event.request);
  if (file === null) {
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(file))
    .then((cached) => cached || fetch(event.request)));
});
