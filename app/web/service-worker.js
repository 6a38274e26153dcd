// Keeps the page's own files, so that once the page has been opened over http(s) it opens and
// plays with the network gone. The build writes below each file's SHA-256 and a cache name made
// from them: a new build brings a new worker, which fills a cache of its own and drops the ones
// before it. It installs whole or not at all: a file that is not the one this build made (a
// server whose files are being replaced one by one) fails the install, the worker before goes
// on serving its own build, and the next start of the page tries again. Only this page's files
// are answered from the cache; every other request goes to the network untouched.
'use strict';

const CACHE_PREFIX = 'monozero-';
const CACHE = CACHE_PREFIX + '@MONOZERO_PAGE_VERSION@';
const FILE_DIGESTS = {
@MONOZERO_PAGE_FILE_DIGESTS@
};
const FILES = Object.keys(FILE_DIGESTS);

function hex(bytes) {
  return Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The response of this build's `file`, fetched past the browser's own cache (which may hold
// another build's), or an error when the server has something else.
async function fetchOfThisBuild(file) {
  const response = await fetch(new Request(file, { cache: 'reload' }));
  if (!response.ok) {
    throw new Error(`${file}: HTTP ${response.status}`);
  }
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== FILE_DIGESTS[file]) {
    throw new Error(`${file} on the server is not this build's`);
  }
  return response;
}

// Every file checked before any is kept, so that the cache never holds a part of the build.
async function keepThisBuild() {
  const responses = await Promise.all(FILES.map(fetchOfThisBuild));
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(FILES.map((file, at) => cache.put(file, responses[at])));
  } catch (failure) {
    await caches.delete(CACHE);
    throw failure;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepThisBuild().then(() => self.skipWaiting()));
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
