// The page's service worker: the magazine from the browser's own store when the
// network is away. Every answer comes from the network while there is one (so a
// server's answer, a missing file included, is what the page sees); only when the
// network fails does the store answer. The store is filled when the worker is
// installed, each file taken no larger than the build made it; the music player's
// files are kept as the page fetches them (only for music). Each build has a store
// of its own: a new build's worker replaces the old store at the next visit.
// tools/web/service_worker.py writes the build's name and file list into this file.
const kBuild = '@BUILD@';
const kFiles = '@FILES@'; // [[path, bytes], ...], relative to this file
const kKeptLater = /^chiptune3\//; // kept when first fetched, not at install
const kStore = `morva2-${kBuild}`;

const sizes = new Map(kFiles.map(([name, bytes]) => [new URL(name, self.location).href, bytes]));

// The body of an answer, refused once it grows past what the build made.
async function cappedBody(response, most) {
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    received += value.length;
    if (received > most) {
      await reader.cancel();
      throw new Error(`${response.url} is larger than the ${most} bytes built`);
    }
    chunks.push(value);
  }
  return new Blob(chunks);
}

async function keep(store, url, response) {
  const most = sizes.get(url);
  const body = await cappedBody(response, most);
  const headers = {'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
                   'Content-Length': String(body.size)};
  await store.put(url, new Response(body, {status: 200, headers}));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const store = await caches.open(kStore);
    for (const [name] of kFiles) {
      if (kKeptLater.test(name)) continue;
      const url = new URL(name, self.location).href;
      const response = await fetch(url, {cache: 'no-cache'});
      if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
      await keep(store, url, response);
    }
    // The folder's own address is its index.
    const index = await store.match(new URL('index.html', self.location).href);
    if (index) await store.put(new URL('./', self.location).href, index);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('morva2-') && name !== kStore) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith((async () => {
    let response;
    try {
      response = await fetch(request);
    } catch (e) {
      const kept = await caches.match(request, {ignoreSearch: true, ignoreVary: true, cacheName: kStore});
      if (kept) return kept;
      throw e;
    }
    const url = request.url.split('#')[0];
    const name = url.slice(self.registration.scope.length);
    if (response.ok && kKeptLater.test(name) && sizes.has(url)) {
      const copy = response.clone();
      event.waitUntil(caches.open(kStore).then((store) => keep(store, url, copy)).catch(() => {}));
    }
    return response;
  })());
});
