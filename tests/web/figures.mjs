// The page's figures, measured by hand (not a test): sizes, how soon the intro's
// first frame follows the answer, and the renderer's processor time idle in the
// menu and while an article slides.
//   node figures.mjs SITE_DIR    (serve nothing yourself: it starts its own server)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const siteDir = path.resolve(process.argv[2] || 'build-web');
const ours = ['index.html', 'morva2.js', 'morva2.wasm', 'morva2_page.js', 'cp437.js', 'usb_usages.js'];
const size = (file) => fs.statSync(path.join(siteDir, file)).size;
const folderSize = (dir) => fs.readdirSync(dir, {withFileTypes: true}).reduce(
    (sum, e) => sum + (e.isDirectory() ? folderSize(path.join(dir, e.name)) : fs.statSync(path.join(dir, e.name)).size), 0);
console.log(`our page: ${ours.reduce((s, f) => s + size(f), 0)} bytes (${ours.join(', ')})`);
console.log(`whole folder: ${folderSize(siteDir)} bytes`);

const server = http.createServer((request, response) => {
  let url = new URL(request.url, 'http://x').pathname;
  if (url.endsWith('/')) url += 'index.html';
  const file = path.join(siteDir, path.normalize(url));
  if (!fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
  const type = file.endsWith('.wasm') ? 'application/wasm' : file.endsWith('.js') ? 'text/javascript' : 'text/html';
  response.writeHead(200, {'Content-Type': type});
  response.end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});

// Processor seconds (user + system) of the browser's renderer processes.
function rendererSeconds() {
  const tick = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer')) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch (e) { /* gone */ }
  }
  return total;
}

const page = await browser.newPage();
page.setDefaultTimeout(120000);
await page.setViewport({width: 1312, height: 992});
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => window.morva && window.morva.waitingForKey);
const press = async (code) => {
  const n = await page.evaluate(() => window.morva.idles);
  await page.keyboard.press(code);
  await page.waitForFunction((k) => window.morva.idles > k && window.morva.waitingForKey, {}, n);
};
await press('KeyN');
console.log(`first intro frame: ${(await page.evaluate(() => window.morva.firstFrameAt - window.morva.lastKeyAt)).toFixed(1)} ms after the answer`);
let before = rendererSeconds();
await new Promise((resolve) => setTimeout(resolve, 10000));
console.log(`idle in the menu: renderer processes ${((rendererSeconds() - before) * 1000).toFixed(0)} ms of processor time in 10 s`);
// The longest article: the right column's ninth entry, 131 lines below its first screen.
await press('ArrowRight');
for (let i = 0; i < 8; ++i) await press('ArrowDown');
await press('Enter');
const frames = await page.evaluate(() => window.morva.frames);
const start = performance.now();
before = rendererSeconds();
await press('ArrowDown');
const seconds = (performance.now() - start) / 1000;
const used = rendererSeconds() - before;
const slid = (await page.evaluate(() => window.morva.frames)) - frames;
console.log(`scrolling: ${slid} frames in ${seconds.toFixed(2)} s (${(slid / seconds).toFixed(2)} a second), ` +
            `renderer processes ${(used * 1000).toFixed(0)} ms of processor time (${(100 * used / seconds).toFixed(1)} % of one core)`);
await browser.close();
server.close();
