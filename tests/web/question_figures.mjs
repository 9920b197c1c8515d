// How soon the page's first question is on screen over a slow link, measured by hand
// (not a test): 1.6 Mbit/s each way with 150 ms round trips, as the DevTools protocol
// emulates it, from a fresh browser profile (no cache, no service worker), through
// the project's own server (tools/web/serve.py, as tools/web.sh serves the page, its
// large files packed) and through a plain static server (python3 -m http.server).
// Rounds alternate between the two; the medians are printed.
//   node question_figures.mjs SITE_DIR [ROUNDS]
import {spawn} from 'node:child_process';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {launchBrowser} from './page_support.mjs';

const siteDir = path.resolve(process.argv[2] || 'build-web');
const rounds = Number(process.argv[3] || 3);
const here = path.dirname(new URL(import.meta.url).pathname);
const kLink = {offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 200000};

// Starts a server that prints its address; resolves to {address, child}.
function startServer(command, args, cwd, pattern) {
  const child = spawn(command, args, {cwd, stdio: ['ignore', 'pipe', 'pipe']});
  return new Promise((resolve, reject) => {
    let out = '';
    const take = (d) => {
      out += d;
      const m = out.match(pattern);
      if (m) resolve({address: `http://127.0.0.1:${m[1]}/`, child});
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    child.on('exit', () => reject(new Error(`${command} ended: ${out}`)));
  });
}

async function questionTime(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.setDefaultTimeout(120000);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', {cacheDisabled: true});
  await session.send('Network.emulateNetworkConditions', kLink);
  await page.goto(address);
  await page.waitForFunction(() => window.morva && window.morva.questionAt !== null);
  const ms = await page.evaluate(() => window.morva.questionAt);
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const port = 18000 + (process.pid % 2000);
const ours = await startServer('python3', [path.join(here, '..', '..', 'tools', 'web', 'serve.py'), siteDir, '0'],
                               siteDir, /127\.0\.0\.1:(\d+)\//);
const plain = await startServer('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)], siteDir,
                                /port (\d+)/);
const browser = await launchBrowser(puppeteer);
const times = {ours: [], plain: []};
try {
  for (let i = 0; i < rounds; ++i) {
    times.ours.push(await questionTime(browser, ours.address));
    times.plain.push(await questionTime(browser, plain.address));
  }
} finally {
  await browser.close();
  ours.child.kill();
  plain.child.kill();
}
for (const [name, list] of Object.entries(times)) {
  console.log(`figure: the first question after ${(median(list) / 1000).toFixed(2)} s through ` +
              `${name === 'ours' ? 'tools/web.sh' : 'python3 -m http.server'} at 1.6 Mbit/s, 150 ms ` +
              `(${list.map((t) => (t / 1000).toFixed(2)).join(', ')} s)`);
}
