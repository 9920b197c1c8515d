// What the page's test and figure scripts share: the page's folder served on
// 127.0.0.1 and the system's Chromium started headless.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8'};

// Serves siteDir on a free port. /without/NAME/... is the same page with the file NAME
// (URL-encoded, so chiptune3%2Flibopenmpt.worklet.js names the player) answering 404;
// server.hidden holds names that answer 404 everywhere until taken out again;
// /shots/ serves shotsDir; `pages` maps further paths to their HTML.
export function serveSite(site, {shotsDir: shots = null, pages = {}} = {}) {
  const siteDir = path.resolve(site);
  const shotsDir = shots && path.resolve(shots);
  const hidden = new Set();
  const server = http.createServer((request, response) => {
    let parts = new URL(request.url, 'http://x').pathname.split('/').map(decodeURIComponent);
    let missing = null;
    if (parts[1] === 'without') {
      missing = parts[2];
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
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                             'Content-Length': fs.statSync(file).size, 'Cache-Control': 'no-cache'});
    response.end(fs.readFileSync(file));
  });
  server.hidden = hidden;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function launchBrowser(puppeteer, timeout = 120000) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--autoplay-policy=user-gesture-required',
                '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.MORVA_CHROMIUM || '/usr/bin/chromium',
                           headless: true, args, timeout, protocolTimeout: timeout * 2});
}
