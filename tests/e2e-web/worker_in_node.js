// Runs the page's stamped service worker under node against a folder of page files, as a
// browser would install it from a server of that folder, and prints as JSON what became of it:
// {"installed": true, "cache": NAME, "kept": [FILE...]} or {"installed": false, "reason": ...}.
//   node worker_in_node.js SERVICE_WORKER_JS PAGE_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [workerFile, pageDir] = process.argv.slice(2);
const scope = 'http://127.0.0.1:8000/';
const listeners = {};
const caches = new Map();  // name -> Map(file -> bytes)

// Requests as the worker makes them: relative to its own address.
class ScopedRequest extends Request {
  constructor(input, init) {
    super(new URL(input instanceof Request ? input.url : input, scope), init);
  }
}

const cacheStorage = {
  async open(name) {
    if (!caches.has(name)) {
      caches.set(name, new Map());
    }
    const files = caches.get(name);
    return {
      async put(file, response) {
        files.set(String(file), Buffer.from(await response.arrayBuffer()));
      },
      async match(file) {
        return files.has(file) ? new Response(files.get(file)) : undefined;
      },
    };
  },
  async delete(name) {
    return caches.delete(name);
  },
  async keys() {
    return [...caches.keys()];
  },
};

async function serve(request) {
  const url = new URL(request instanceof Request ? request.url : request, scope);
  const file = path.join(pageDir, decodeURIComponent(url.pathname));
  if (!fs.existsSync(file)) {
    return new Response('', { status: 404 });
  }
  return new Response(fs.readFileSync(file));
}

const context = vm.createContext({
  self: {
    addEventListener(type, listener) {
      listeners[type] = listener;
    },
    registration: { scope },
    skipWaiting: async () => {},
    clients: { claim: async () => {} },
  },
  caches: cacheStorage,
  fetch: serve,
  crypto: globalThis.crypto,
  Request: ScopedRequest,
  Response,
  URL,
  console,
});
vm.runInContext(fs.readFileSync(workerFile, 'utf8'), context, { filename: workerFile });

(async () => {
  let done = null;
  listeners.install({ waitUntil(promise) { done = promise; } });
  try {
    await done;
  } catch (failure) {
    console.log(JSON.stringify({ installed: false, reason: String(failure) }));
    return;
  }
  const [name] = [...caches.keys()];
  console.log(JSON.stringify({ installed: true, cache: name, kept: [...caches.get(name).keys()] }));
})();
