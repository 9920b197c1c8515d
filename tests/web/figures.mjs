// The page's figures, measured by hand (not a test): sizes, how soon the intro's
// first frame follows the answer, and the browser's processor time (renderer and
// GPU processes, as a share of one core) idle in the menu, while an article slides
// and while the menu's cursor moves, beside two probe pages measured in the same
// run with the same canvas: one that puts a whole 640x480 frame at every retrace
// (the floor of a slide, where every row of the text window changes) and one that
// puts a 16-row band (the floor of a cursor move). Medians of three.
//   node figures.mjs SITE_DIR    (it serves the folder itself)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {launchBrowser, serveSite} from './page_support.mjs';

const siteDir = path.resolve(process.argv[2] || 'build-web');
const kRounds = 3;
const kProbeSeconds = 6;
const ours = ['index.html', 'morva2_page.css', 'morva2.js', 'morva2.wasm', 'morva2_page.js',
              'cp437.js', 'page_tables.js', 'picture.js', 'page_files.js', 'music_output.js',
              'touch_keys.js'];
const size = (file) => fs.statSync(path.join(siteDir, file)).size;
const packed = (file) => (fs.existsSync(path.join(siteDir, `${file}.gz`)) ? size(`${file}.gz`) : size(file));
const folderSize = (dir, pick) => fs.readdirSync(dir, {withFileTypes: true}).reduce(
    (sum, e) => sum + (e.isDirectory() ? folderSize(path.join(dir, e.name), pick)
                                       : pick(path.join(dir, e.name))), 0);
console.log(`our page: ${ours.reduce((s, f) => s + size(f), 0)} bytes, ` +
            `${ours.reduce((s, f) => s + packed(f), 0)} packed (${ours.join(', ')})`);
const plain = (file) => (file.endsWith('.gz') ? 0 : fs.statSync(file).size);
const sent = (file) => (file.endsWith('.gz') ? 0 : fs.existsSync(`${file}.gz`)
                                                     ? fs.statSync(`${file}.gz`).size
                                                     : fs.statSync(file).size);
console.log(`whole folder: ${folderSize(siteDir, plain)} bytes, ${folderSize(siteDir, sent)} as sent with gzip`);

// A canvas of the mode's size enlarged by CSS as the page does it, and a frame of
// changing pixels put at each retrace of the 640x480 mode: all rows, or a band.
function probePage(rows) {
  return `<!DOCTYPE html><html><body style="margin:0;background:#000;overflow:hidden">
<canvas id="c" width="640" height="480" style="position:absolute;image-rendering:pixelated"></canvas>
<script>
const c = document.getElementById('c');
const r = window.devicePixelRatio || 1;
const scale = Math.min(innerWidth * r / 656, innerHeight * r / 496);
const h = Math.round(480 * scale), w = Math.round(h * 4 / 3);
Object.assign(c.style, {left: Math.floor((innerWidth * r - w) / 2) / r + 'px',
                        top: Math.floor((innerHeight * r - h) / 2) / r + 'px',
                        width: w / r + 'px', height: h / r + 'px'});
const ctx = c.getContext('2d', {alpha: false});
const frame = new Uint8ClampedArray(640 * 480 * 4);
let n = 0;
const start = performance.now();
function tick() {
  n += 1;
  const first = ${rows} === 480 ? 0 : (n * 4) % (480 - ${rows});
  for (let i = first * 640 * 4; i < (first + ${rows}) * 640 * 4; i += 4) {
    frame[i] = (i + n) & 255; frame[i + 1] = n & 255; frame[i + 2] = 128; frame[i + 3] = 255;
  }
  ctx.putImageData(new ImageData(frame.subarray(first * 640 * 4, (first + ${rows}) * 640 * 4), 640, ${rows}), 0, first);
  setTimeout(tick, Math.max(0, start + (n + 1) * 1000 / 59.94 - performance.now()));
}
tick();
</script></body></html>`;
}

const server = await serveSite(siteDir, {pages: {'/probe-frame.html': probePage(480),
                                                 '/probe-band.html': probePage(16)}});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(puppeteer);
const tick = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));

// Processor seconds (user + system) of this browser's renderer and GPU processes.
function browserSeconds() {
  const parents = new Map();
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      parents.set(pid, fields[1]);
      stats.set(pid, (Number(fields[11]) + Number(fields[12])) / tick);
    } catch { /* gone */ }
  }
  const root = String(browser.process().pid);
  const ours = (pid) => {
    for (let p = pid; p && p !== '0' && p !== '1'; p = parents.get(p)) if (p === root) return true;
    return false;
  };
  let total = 0;
  for (const [pid, seconds] of stats) {
    if (!ours(pid)) continue;
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (cmd.includes('--type=renderer') || cmd.includes('--type=gpu-process')) total += seconds;
    } catch { /* gone */ }
  }
  return total;
}

// Share of one core, in per cent, that `action` costs while it runs.
async function share(action) {
  const before = browserSeconds();
  const start = performance.now();
  await action();
  const seconds = (performance.now() - start) / 1000;
  return {percent: (100 * (browserSeconds() - before)) / seconds, seconds};
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openPage(url) {
  const page = await browser.newPage();
  page.setDefaultTimeout(120000);
  await page.setViewport({width: 1312, height: 992});
  await page.goto(url);
  return page;
}

async function probe(name) {
  const page = await openPage(`${base}${name}`);
  await sleep(1000);
  const figure = await share(() => sleep(kProbeSeconds * 1000));
  await page.close();
  return figure.percent;
}

async function pageFigures() {
  const page = await openPage(base);
  await page.waitForFunction(() => window.morva && window.morva.waitingForKey);
  const press = async (code) => {
    const n = await page.evaluate(() => window.morva.idles);
    await page.keyboard.press(code);
    await page.waitForFunction((k) => window.morva.idles > k && window.morva.waitingForKey, {}, n);
  };
  await press('KeyN');
  const first = await page.evaluate(() => window.morva.firstFrameAt - window.morva.lastKeyAt);
  const idle = await share(() => sleep(5000));
  // The cursor up and down the left column on the program's own key repeat.
  const cursor = await share(async () => {
    for (let i = 0; i < 2; ++i) {
      for (const key of ['ArrowDown', 'ArrowUp']) {
        await page.keyboard.down(key);
        await sleep(1500);
        await page.keyboard.up(key);
      }
    }
  });
  // The longest article: the right column's ninth entry, 131 lines below its first screen.
  await press('ArrowRight');
  for (let i = 0; i < 8; ++i) await press('ArrowDown');
  await press('Enter');
  const frames = await page.evaluate(() => window.morva.frames);
  const rows = await page.evaluate(() => window.morva.rowsPresented);
  const slide = await share(() => press('ArrowDown'));
  const slid = (await page.evaluate(() => window.morva.frames)) - frames;
  const rowsPerFrame = ((await page.evaluate(() => window.morva.rowsPresented)) - rows) / slid;
  await page.close();
  return {first, idle: idle.percent, cursor: cursor.percent, slide: slide.percent,
          slideRate: slid / slide.seconds, rowsPerFrame};
}

const runs = {frame: [], band: [], slide: [], cursor: [], idle: []};
let last = null;
for (let round = 0; round < kRounds; ++round) {
  runs.frame.push(await probe('probe-frame.html'));
  runs.band.push(await probe('probe-band.html'));
  last = await pageFigures();
  runs.slide.push(last.slide);
  runs.cursor.push(last.cursor);
  runs.idle.push(last.idle);
}
const show = (values) => `${median(values).toFixed(1)} % (${values.map((v) => v.toFixed(1)).join(', ')})`;
console.log(`first intro frame: ${last.first.toFixed(1)} ms after the answer`);
console.log(`idle in the menu: ${show(runs.idle)}`);
console.log(`whole-frame probe: ${show(runs.frame)}`);
console.log(`band probe (16 rows): ${show(runs.band)}`);
console.log(`page, article slide: ${show(runs.slide)}, ${last.slideRate.toFixed(2)} frames a second, ` +
            `${last.rowsPerFrame.toFixed(0)} rows put a frame; ` +
            `${(median(runs.slide) / median(runs.frame)).toFixed(2)} times the whole-frame probe`);
console.log(`page, cursor moving: ${show(runs.cursor)}; ` +
            `${(median(runs.cursor) / median(runs.band)).toFixed(2)} times the band probe`);
await browser.close();
server.close();
