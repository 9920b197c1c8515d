// What the page's test and figure scripts share: the page's folder served on
// 127.0.0.1 and the system's Chromium started headless.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
                '.webmanifest': 'application/manifest+json'};

// Bytes made as they are sent, never held: `size` of them, in pieces, as fast as the
// connection takes them, until the browser hangs up.
function sendLazily(response, size) {
  const piece = Buffer.alloc(65536, 0x55);
  let sent = 0;
  const more = () => {
    while (sent < size && !response.destroyed) {
      const n = Math.min(piece.length, size - sent);
      sent += n;
      if (!response.write(n === piece.length ? piece : piece.subarray(0, n))) {
        response.once('drain', more);
        return;
      }
    }
    if (sent >= size) response.end();
  };
  more();
}

const kHugeBytes = 2 * 1024 * 1024 * 1024;

// Serves siteDir on a free port. /without/NAME/... is the same page with the file NAME
// (URL-encoded, so chiptune3%2Flibopenmpt.worklet.js names the player) answering 404;
// /huge/NAME/... answers NAME with 2 GiB made as they go, saying their length, and
// /endless/NAME/... the same without a length; /stall/NAME/... sends the first half
// of NAME and then nothing, keeping the connection open;
// server.hidden holds names that answer 404 everywhere until taken out again;
// /shots/ serves shotsDir; `pages` maps further paths to their HTML; port 0: a free one.
export function serveSite(site, {shotsDir: shots = null, pages = {}, port = 0} = {}) {
  const siteDir = path.resolve(site);
  const shotsDir = shots && path.resolve(shots);
  const hidden = new Set();
  const stalled = new Set(); // the answers held open, ended when the server closes
  const server = http.createServer((request, response) => {
    let parts = new URL(request.url, 'http://x').pathname.split('/').map(decodeURIComponent);
    let missing = null;
    let odd = null; // {how, name}: the file that is answered oddly
    if (parts[1] === 'without') {
      missing = parts[2];
      parts = ['', ...parts.slice(3)];
    } else if (['huge', 'endless', 'stall'].includes(parts[1])) {
      odd = {how: parts[1], name: parts[2]};
      parts = ['', ...parts.slice(3)];
    }
    let url = parts.join('/');
    let root = siteDir;
    if (pages[url]) {
      response.writeHead(200, {'Content-Type': kTypes['.html']});
      response.end(pages[url]);
      return;
    }
    if (shotsDir && url.startsWith('/shots/')) {
      root = shotsDir;
      url = url.slice('/shots'.length);
    }
    if (url.endsWith('/')) url += 'index.html';
    const name = url.slice(1);
    const file = path.join(root, path.normalize(url));
    if (!file.startsWith(root) || name === missing || hidden.has(name) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404, 'Not Found');
      response.end();
      return;
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    if (odd && odd.name === name && odd.how !== 'stall') {
      const head = {'Content-Type': type, 'Cache-Control': 'no-cache'};
      if (odd.how === 'huge') head['Content-Length'] = kHugeBytes;
      response.writeHead(200, head);
      sendLazily(response, kHugeBytes);
      return;
    }
    const bytes = fs.readFileSync(file);
    response.writeHead(200, {'Content-Type': type, 'Content-Length': bytes.length, 'Cache-Control': 'no-cache'});
    if (odd && odd.name === name) {
      response.write(bytes.subarray(0, bytes.length >> 1));
      stalled.add(response);
      response.on('close', () => stalled.delete(response));
      return;
    }
    response.end(bytes);
  });
  server.hidden = hidden;
  const close = server.close.bind(server);
  server.close = (...args) => {
    for (const response of stalled) response.destroy();
    return close(...args);
  };
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

export async function launchBrowser(puppeteer, timeout = 120000) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--autoplay-policy=user-gesture-required',
                '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.MORVA_CHROMIUM || '/usr/bin/chromium',
                           headless: true, args, timeout, protocolTimeout: timeout * 2});
}
