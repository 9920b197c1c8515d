// The page as visitors meet it beyond a desktop with a keyboard: a phone driven by
// taps and swipes alone, slow and broken downloads, a page opened from the disk, a
// short window after X, the window's own keys, and the articles as text. Run from
// page_test.mjs, which hands over its helpers as `t`.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {serveSite} from './page_support.mjs';

const kPhone = {width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3};
const kSentenceMs = 2000;

// Everything the page says in words: the text screen and the status line.
function pageWords(page) {
  return page.evaluate(() => `${document.getElementById('text').textContent}\n` +
                             document.getElementById('status').textContent);
}

async function box(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
}

// Taps the touch key with this code and waits until the program waits for a key again.
async function tap(t, page, code) {
  const before = await page.evaluate(() => window.morva.idles);
  const b = await box(page, `#touch button[data-code="${code}"]`);
  await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  await t.waitForIdle(page, before);
}

// A finger drawn up (dy < 0) or down over the picture.
async function swipe(t, page, dy) {
  const before = await page.evaluate(() => window.morva.idles);
  const b = await box(page, '#stage');
  const x = b.x + b.width / 2;
  const y = b.y + b.height / 2;
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 4; ++i) await page.touchscreen.touchMove(x, y + (dy * i) / 4);
  await page.touchscreen.touchEnd();
  await t.waitForIdle(page, before);
}

export async function touchTest(t) {
  const {check} = t;
  const workDir = fs.mkdtempSync(path.join(t.shotsDir, 'touch-'));
  const expected = t.runRunner(['n', 'Right', 'Enter', 'Down', 'Esc', 'x'], workDir);
  const shots = `${t.base}shots/${path.basename(workDir)}`;
  const page = await t.openPage(t.base, [], kPhone);
  const question = await page.evaluate(() => {
    const text = document.getElementById('text');
    const rows = parseFloat(getComputedStyle(text).lineHeight);
    const keys = [...document.querySelectorAll('#touch button')].map((b) => b.dataset.code);
    return {rows, keys, hint: !document.getElementById('hint').hidden};
  });
  check(question.keys.join(' ') === 'KeyY KeyN',
        `on a phone the question offers its keys Y and N (${question.keys.join(' ')})`);
  check(question.rows >= 12, `the text screen's rows are at least 12 CSS px high (${question.rows})`);
  const frames = [await page.evaluate(() => window.morva.frames)];
  await tap(t, page, 'KeyN');
  const keys = await page.evaluate(() => [...document.querySelectorAll('#touch button')].map((b) => b.dataset.code));
  check(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'Escape', 'PageUp', 'PageDown', 'KeyX']
            .every((k) => keys.includes(k)), `the reader's keys are offered (${keys.join(' ')})`);
  const sizes = await page.evaluate(() => {
    const canvas = [...document.querySelectorAll('#stage canvas')].find((c) => !c.hidden).getBoundingClientRect();
    return [...document.querySelectorAll('#touch button')].map((b) => {
      const r = b.getBoundingClientRect();
      return {w: r.width, h: r.height, outside: r.top >= canvas.bottom || r.bottom <= canvas.top};
    });
  });
  check(sizes.every((s) => s.w >= 44 && s.h >= 44 && s.outside),
        `the keys are sized for fingers and lie outside the picture (${JSON.stringify(sizes[0])})`);
  const steps = [['menu', null], ['cursor moved', () => tap(t, page, 'ArrowRight')],
                 ['article', () => tap(t, page, 'Enter')],
                 ['scrolled to the end by a swipe up', () => swipe(t, page, -200)],
                 ['menu again', () => tap(t, page, 'Escape')]];
  for (const [i, [moment, act]] of steps.entries()) {
    if (act) await act();
    frames.push(await page.evaluate(() => window.morva.frames));
    const difference = await t.compareWithShot(page, `${shots}/step${i + 1}.png`);
    check(difference === '', `on a phone the canvas shows the runner's picture: ${moment}` +
                             (difference ? ` (${difference})` : ''));
  }
  await tap(t, page, 'KeyX');
  check(JSON.stringify(frames) === JSON.stringify(expected.reads),
        `taps and swipes take the keys' frames: page ${frames.join(' ')}, runner ${expected.reads.join(' ')}`);
  const end = await page.evaluate(() => ({ended: window.morva.ended,
                                          touch: !document.getElementById('touch').hidden}));
  check(end.ended === 0 && !end.touch, `X by a tap ends the magazine (${JSON.stringify(end)})`);
  await page.close();
}

// A swipe down in an article scrolls as Up: from the end back to the first screen.
export async function swipeDownTest(t) {
  const page = await t.openPage(t.base, [], kPhone);
  // The right column's first article, 17 lines longer than its screen.
  for (const code of ['KeyN', 'ArrowRight', 'Enter']) await tap(t, page, code);
  const frames = [await page.evaluate(() => window.morva.frames)];
  for (const dy of [-200, 200, 200]) {
    await swipe(t, page, dy);
    frames.push(await page.evaluate(() => window.morva.frames));
  }
  const slides = frames.slice(1).map((f, i) => f - frames[i]);
  // Up to the end, back to the top, then nothing more to slide.
  t.check(JSON.stringify(slides) === '[85,85,0]',
          `swipes up and down slide an article to its end and back to its top (${slides.join(', ')} frames; 85, 85, 0 expected)`);
  await page.close();
}

export async function desktopHasNoTouchKeys(t, page) {
  const shown = await page.evaluate(() => !document.getElementById('touch').hidden);
  t.check(!shown, 'a desktop without touch shows no touch keys');
}

// Each file missing in turn: a sentence naming it within 2 s of the page's start (the
// player's, fetched only for music, within 2 s of the answer Y).
export async function missingFileTests(t) {
  for (const name of ['morva2.wasm', 'morva2.js', 'MORVA002.DAT', 'chiptune3/libopenmpt.worklet.js',
                      'morva2.mod']) {
    const page = await t.browser.newPage();
    await page.setViewport({width: 1312, height: 992});
    const url = `${t.base}without/${encodeURIComponent(name)}/`;
    await page.goto(url);
    const player = name.startsWith('chiptune3/');
    if (player) {
      await page.waitForFunction(() => window.morva && window.morva.waitingForKey, {timeout: t.stepTimeoutMs});
      await page.keyboard.press('KeyY');
    }
    const since = await page.evaluate(() => performance.now());
    let said = '';
    try {
      await page.waitForFunction((file) => {
        const words = `${document.getElementById('text').textContent} ${document.getElementById('status').textContent}`;
        return words.includes(`${file} could not be loaded (the server answered 404`);
      }, {timeout: kSentenceMs}, name);
      said = 'yes';
    } catch {
      said = (await pageWords(page)).replace(/\s+/g, ' ').slice(0, 160);
    }
    const elapsed = await page.evaluate((from) => performance.now() - from, since);
    t.check(said === 'yes', `with ${name} missing the page names it within 2 s${player ? ' of the answer Y' : ''} (${said === 'yes' ? `${elapsed.toFixed(0)} ms` : `says: ${said}`})`);
    await page.close();
  }
}

export async function fileUrlTest(t) {
  const page = await t.browser.newPage();
  await page.goto(`file://${path.join(t.siteDir, 'index.html')}`);
  const ok = await page.waitForFunction(
      () => document.getElementById('text').textContent.includes('must be served by a web server'),
      {timeout: kSentenceMs}).then(() => true, () => false);
  const words = (await pageWords(page)).replace(/\s+/g, ' ');
  t.check(ok && words.includes('tools/web.sh'),
          `from a file:// address the page says to serve the folder, and how (${words.slice(0, 90)})`);
  await page.close();
}

// A page in a browser context of its own: no cache, no service worker of the tests
// before (which would answer without the link's emulated slowness).
async function freshPage(t) {
  const context = await t.browser.createBrowserContext();
  return context.newPage();
}

// A fresh page in the window's default size, opened at the magazine over a link of
// bytesPerSecond each way with 40 ms round trips; the session can lift the limit.
async function pageOverSlowLink(t, bytesPerSecond) {
  const page = await freshPage(t);
  page.setDefaultTimeout(t.stepTimeoutMs);
  await page.setViewport({width: 1312, height: 992});
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     {offline: false, latency: 40, downloadThroughput: bytesPerSecond,
                      uploadThroughput: bytesPerSecond});
  await page.goto(t.base);
  return {page, session};
}

// At about 1.6 Mbit/s: the loading figures move before the first frame, and with
// music chosen at once the page waits for the player with its figures, then plays.
export async function slowLinkTest(t) {
  const {page} = await pageOverSlowLink(t, 200000);
  const figures = [];
  const seen = () => page.evaluate(() => document.getElementById('text').textContent);
  await page.waitForFunction(() => /morva2\.wasm\s+█*░+ \d+ KB of \d+ KB/.test(document.getElementById('text').textContent));
  figures.push((await seen()).match(/morva2\.wasm\s+[█░]+ (\d+) KB/)[1]);
  await page.waitForFunction((before) => {
    const m = document.getElementById('text').textContent.match(/morva2\.wasm\s+[█░]+ (\d+) KB/);
    return m && m[1] !== before;
  }, {}, figures[0]);
  figures.push((await seen()).match(/morva2\.wasm\s+[█░]+ (\d+) KB/)[1]);
  const early = await page.evaluate(() => window.morva.frames === 0 && !window.morva.started);
  t.check(early, `on a slow link the text screen shows the download moving before the program starts (${figures.join(' KB, ')} KB)`);
  await page.waitForFunction(() => window.morva.waitingForKey);
  // Yes; sample player on LPT1, 8 kHz: straight away, before the player is here.
  for (const key of ['KeyY', 'Digit1']) await t.press(page, key);
  await page.keyboard.press('Digit2');
  const waited = await page.waitForFunction(
      () => /Waiting for the music player to arrive: [\d.]+ (KB|MB)/.test(document.getElementById('status').textContent),
      {timeout: 5000}).then(() => true, () => false);
  const status = (await page.evaluate(() => document.getElementById('status').textContent));
  t.check(waited, `the page says it waits for the player, with its figures (${status.slice(0, 80)})`);
  await page.waitForFunction(() => window.morva.graphics);
  const after = await page.evaluate(() => ({audio: window.morva.audio, warnings: window.morva.warnings}));
  t.check(after.audio.open && after.warnings.length === 0,
          `once the player is here the magazine goes on with music (${JSON.stringify(after)})`);
  await page.browserContext().close();
}

// A short window: after X "Start again" is in view; the data file that failed the first
// time is fetched again and the magazine then runs.
export async function startAgainTest(t) {
  t.server.hidden.add('MORVA002.DAT');
  const page = await t.openPage(t.base, [], {width: 1280, height: 500});
  await t.press(page, 'KeyN');
  await page.waitForFunction(() => window.morva.ended !== null);
  const screen = await t.pageScreen(page);
  const at = screen.findIndex((l) => l.includes("Can't open file!"));
  t.check(at >= 0 && screen[at + 1].includes('MORVA002.DAT'),
          `"Can't open file!" is followed by a line naming the file (${screen[at + 1]})`);
  const again = await box(page, '#again');
  const cursor = await page.evaluate(() => document.getElementById('cursor') !== null);
  t.check(again.y >= 0 && again.y + again.height <= 500 && again.width > 0 && !cursor,
          `after X in 1280x500 "Start again" is in view and no cursor waits (${JSON.stringify(again)})`);
  t.server.hidden.delete('MORVA002.DAT');
  await page.click('#again');
  await page.waitForFunction(() => window.morva.started && window.morva.waitingForKey);
  await t.press(page, 'KeyN');
  const ran = await page.evaluate(() => ({graphics: window.morva.graphics, ended: window.morva.ended}));
  const words = await pageWords(page);
  t.check(ran.graphics && ran.ended === null && !words.includes('could not be loaded'),
          `Start again fetches the file that failed and the magazine runs (${JSON.stringify(ran)})`);
  await page.close();
}

// Alt+Enter: full screen, and the menu stays; Ctrl+F5: the display as a PNG, equal
// to the runner's shot, and no reload.
export async function windowKeysTest(t) {
  const workDir = fs.mkdtempSync(path.join(t.shotsDir, 'keys-'));
  t.runRunner(['n', 'x'], workDir);
  const downloads = path.join(workDir, 'downloads');
  fs.mkdirSync(downloads);
  const page = await t.openPage(t.base, []);
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await t.press(page, 'KeyN');
  const frames = await page.evaluate(() => window.morva.frames);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  const full = await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000})
      .then(() => true, () => false);
  // Had Enter reached the program it would be opening an article, not asleep in the menu.
  await page.waitForFunction(() => window.morva.settled() && window.morva.waitingForKey);
  const stayed = await page.evaluate(() => ({frames: window.morva.frames, waiting: window.morva.waitingForKey}));
  const menu = await t.compareWithShot(page, `${t.base}shots/${path.basename(workDir)}/step1.png`);
  t.check(full && stayed.frames === frames && stayed.waiting && menu === '',
          `Alt+Enter gives full screen and the menu stays (${full}, frames ${frames} then ${stayed.frames}${menu ? ', ' + menu : ''})`);
  await page.keyboard.down('Control');
  await page.keyboard.press('F5');
  await page.keyboard.up('Control');
  const file = path.join(downloads, 'morva2-shot-001.png');
  const deadline = Date.now() + 10000;
  while (!fs.existsSync(file) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
  const same = await page.evaluate(() => window.morva.frames);
  const told = await page.evaluate(() => document.getElementById('status').textContent);
  t.check(told.includes('morva2-shot-001.png'), `the status line says where the shot went (${told})`);
  const difference = fs.existsSync(file)
      ? await t.comparePngs(page, `${t.base}shots/${path.basename(workDir)}/downloads/morva2-shot-001.png`,
                            `${t.base}shots/${path.basename(workDir)}/step1.png`)
      : 'no morva2-shot-001.png';
  t.check(difference === '' && same === frames,
          `Ctrl+F5 downloads morva2-shot-001.png equal to the runner's shot, no reload${difference ? ` (${difference})` : ''}`);
  await page.close();
}

// A held Down is ended by pressing Shift, as in the window: the page posts every key,
// the modifiers too, and any key going down ends the program's own repeat. While Down
// repeats, every wait of the program has a deadline; once Shift went down it waits for
// a key with none.
export async function shiftEndsRepeatTest(t) {
  const page = await t.openPage(t.base, []);
  await t.press(page, 'KeyN');
  const before = await page.evaluate(() => window.morva.idles);
  await page.keyboard.down('ArrowDown');
  // The key and two of the program's repeats.
  await page.waitForFunction((n) => window.morva.idles >= n + 3, {}, before);
  await page.keyboard.down('ShiftLeft');
  const ended = await page.waitForFunction(
      () => window.morva.settled() && window.morva.waitingForKey && window.morva.waitsForEver,
      {timeout: 10000}).then(() => true, () => false);
  const idles = await page.evaluate(() => window.morva.idles);
  t.check(ended, `Shift ends the repeat of a held Down (${idles - before} keys taken, then a wait with no deadline)`);
  await page.keyboard.up('ShiftLeft');
  await page.keyboard.up('ArrowDown');
  await page.close();
}

// On a display whose frames come at the mode's rate (headless Chromium's 60 Hz
// against 640x480's 59.94 Hz), an article's slide takes its retraces from the
// browser's animation frames: each comes just after one.
export async function displayBeatTest(t) {
  const page = await t.openPage(t.base, []);
  for (const key of ['KeyN', 'ArrowRight', 'Enter']) await t.press(page, key);
  await page.evaluate(() => {
    const state = window.morva;
    let frames = state.frames;
    state.animationFrames = [];
    state.retraceTimes = [];
    const watch = (time) => {
      state.animationFrames.push(time);
      if (state.watchingFrames) requestAnimationFrame(watch);
    };
    state.watchingFrames = true;
    requestAnimationFrame(watch);
    Object.defineProperty(state, 'frames', {configurable: true, get: () => frames, set: (v) => {
      if (v > frames) state.retraceTimes.push(performance.now());
      frames = v;
    }});
  });
  await t.press(page, 'ArrowDown'); // 17 lines: 85 retraces
  const got = await page.evaluate(() => {
    const state = window.morva;
    state.watchingFrames = false;
    const onFrame = state.retraceTimes.filter((r) => state.animationFrames.some((f) => r >= f && r - f < 4));
    return {retraces: state.retraceTimes.length, onFrame: onFrame.length};
  });
  t.check(got.retraces === 85 && got.onFrame >= 80,
          `the slide's retraces come with the browser's animation frames (${got.onFrame} of ${got.retraces} within 4 ms after one)`);
  await page.close();
}

// The articles as text: 22 files equal to the decoder's, listed on a page the page links.
export async function articlesTest(t) {
  const folder = path.join(t.siteDir, 'articles');
  const decoded = fs.mkdtempSync(path.join(t.shotsDir, 'articles-'));
  execFileSync(t.articlec, ['decode', path.join(t.siteDir, 'MORVA002.DAT'), decoded]);
  const want = fs.readdirSync(decoded).sort();
  const got = fs.existsSync(folder) ? fs.readdirSync(folder).filter((n) => n.endsWith('.txt')).sort() : [];
  const equal = got.length === 22 && JSON.stringify(got) === JSON.stringify(want) &&
                want.every((n) => fs.readFileSync(path.join(folder, n)).equals(fs.readFileSync(path.join(decoded, n))));
  t.check(equal, `the page's folder holds the 22 articles as articlec decode gives them (${got.length} texts)`);
  const page = await t.browser.newPage();
  await page.goto(t.base);
  const link = await page.$eval('a[href="articles/index.html"]', (a) => a.textContent).catch(() => '');
  // On a phone: the index as the table of contents has it.
  await page.emulate({viewport: kPhone, userAgent: await t.browser.userAgent()});
  await page.goto(`${t.base}articles/index.html`);
  const index = await page.evaluate(() => ({
    sections: [...document.querySelectorAll('h2')].map((h) => h.textContent),
    general: [...document.querySelectorAll('h2 + ul')][0].textContent.trim().split(/\s*\n\s*/),
    pages: [...document.querySelectorAll('li a')].map((a) => a.getAttribute('href')),
    width: document.documentElement.scrollWidth}));
  const sections = ['General', 'Columns', 'Articles', 'Reviews', 'Charts', 'Interviews', 'Advertisements', 'News'];
  t.check(link === 'Read the articles as text' && JSON.stringify(index.sections) === JSON.stringify(sections) &&
          JSON.stringify(index.general) === JSON.stringify(['Help', 'Editorial', 'Subscribe For Morva', 'The People Behind Morva']) &&
          JSON.stringify(index.pages.map((p) => p.replace(/\.html$/, '.txt')).sort()) === JSON.stringify(want),
          `the page links an index of the 22 articles under the menu's sections, with its titles (${link}; ${index.pages.length} listed; ${index.sections.join(', ')}; ${index.general.join(', ')})`);
  // Each article's page: its text, readable on the phone, linking back to the magazine at it.
  const unread = [];
  for (const href of index.pages) {
    await page.goto(`${t.base}articles/${href}`);
    const shown = await page.evaluate(() => {
      const pre = document.querySelector('pre');
      const back = [...document.querySelectorAll('a')].find((a) => a.textContent === 'Read it in the magazine');
      return {text: pre ? pre.textContent : '', size: pre ? parseFloat(getComputedStyle(pre).fontSize) : 0,
              width: document.documentElement.scrollWidth, back: back ? back.getAttribute('href') : '',
              title: document.title, heading: document.querySelector('h1').textContent};
    });
    const text = fs.readFileSync(path.join(decoded, href.replace(/\.html$/, '.txt')), 'utf8');
    const slug = href.replace(/^\d+-|\.html$/g, '');
    if (shown.text !== text || shown.size < 13 || shown.width > kPhone.width ||
        shown.back !== `../index.html#article=${slug}` || shown.title !== `${shown.heading}: MORVA issue #2`) {
      unread.push(`${href} ${JSON.stringify({...shown, text: shown.text === text})}`);
    }
  }
  t.check(index.width <= kPhone.width && unread.length === 0,
          `on a phone every article's page shows its text at a readable size, titled, and links back to it in the magazine${unread.length ? ` (${unread.join('; ')})` : ''}`);
  await page.close();
}

// The page through tools/web.sh's own server: the large files go packed, the page
// unpacks them, knows their real sizes, and starts.
export async function packedServerTest(t) {
  const {spawn} = await import('node:child_process');
  const serve = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'tools', 'web', 'serve.py');
  const child = spawn('python3', [serve, t.siteDir, '0'], {stdio: ['ignore', 'pipe', 'ignore']});
  try {
    const address = await new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (d) => {
        out += d;
        const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
        if (m) resolve(m[0]);
      });
      child.on('exit', () => reject(new Error('serve.py ended')));
    });
    // A second server on the same port says so in one line and names --port.
    const taken = (() => {
      try {
        execFileSync('python3', [serve, t.siteDir, new URL(address).port], {stdio: ['ignore', 'ignore', 'pipe']});
        return {code: 0, said: ''};
      } catch (e) {
        return {code: e.status, said: String(e.stderr)};
      }
    })();
    t.check(taken.code === 1 && taken.said.trim().split('\n').length === 1 && taken.said.includes('--port'),
            `tools/web.sh's server on a port that is taken says so in one line (${taken.said.trim()})`);
    const page = await t.browser.newPage();
    page.setDefaultTimeout(t.stepTimeoutMs);
    const encodings = {};
    page.on('response', (r) => { encodings[r.url().slice(address.length)] = r.headers()['content-encoding'] || ''; });
    await page.goto(address);
    await page.waitForFunction(() => window.morva && window.morva.waitingForKey);
    const sizes = await page.evaluate(() => Object.fromEntries(
        ['morva2.wasm', 'MORVA002.DAT'].map((n) => [n, window.morvaFiles.progress.get(n)])));
    const real = fs.statSync(path.join(t.siteDir, 'morva2.wasm')).size;
    t.check(encodings['morva2.wasm'] === 'gzip' && encodings['MORVA002.DAT'] === 'gzip' &&
            sizes['morva2.wasm'].total === real && sizes['morva2.wasm'].received === real,
            `tools/web.sh's server sends the large files packed and the page starts (${JSON.stringify(encodings)})`);
    await page.close();
  } finally {
    child.kill();
  }
}

// Memory of a process and all its descendants, from /proc: each one's proportional
// set size (shared pages split among their sharers, so the sum is the tree's own).
function treeResidentBytes(rootPid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone meanwhile */ }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  let bytes = 0;
  for (const pid of tree) {
    try {
      const m = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/\nPss:\s+(\d+) kB/);
      if (m) bytes += Number(m[1]) * 1024;
    } catch { /* gone meanwhile */ }
  }
  return bytes;
}

// Files too large for the page and downloads that stall: each named on the page, with
// Start again where the magazine cannot go on, and the browser's memory kept small
// while a 2 GiB data file is offered. The module, late or never, holds back nothing
// with music off.
export async function downloadLimitsTest(t) {
  const kStallLimitMs = 15000 + 5000; // the page's stall time, and room to say so
  const cases = [
    // [address, what the page says, the magazine still starts (music off)]
    ['huge/MORVA002.DAT', /MORVA002\.DAT could not be loaded \(the server sends 2147483648 bytes or more, more than the 1048576 /, false],
    ['endless/MORVA002.DAT', /MORVA002\.DAT could not be loaded \(the server sends \d+ bytes or more, more than the 1048576 /, false],
    ['stall/MORVA002.DAT', /MORVA002\.DAT could not be loaded \(the download broke off after 25\d\d\d bytes: no data came for 15 s\)/, false],
    ['huge/morva2.mod', /morva2\.mod could not be loaded \(the server sends 2147483648 bytes or more, more than the 8388608 /, true],
    ['endless/morva2.mod', /morva2\.mod could not be loaded \(the server sends \d+ bytes or more, more than the 8388608 /, true],
    ['stall/morva2.mod', /morva2\.mod could not be loaded \(the download broke off after \d+ bytes: no data came for 15 s\)/, true],
  ];
  const browserPid = t.browser.process().pid;
  for (const [where, sentence, starts] of cases) {
    const page = await t.browser.newPage();
    page.setDefaultTimeout(t.stepTimeoutMs);
    await page.setViewport({width: 1312, height: 992});
    const began = Date.now();
    await page.goto(`${t.base}${where}/`);
    let most = 0;
    let said = false;
    while (!said && Date.now() - began < kStallLimitMs) {
      most = Math.max(most, treeResidentBytes(browserPid));
      said = sentence.test((await pageWords(page)).replace(/\s+/g, ' '));
      if (!said) await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const took = Date.now() - began;
    const view = await page.evaluate(() => ({
      again: !document.getElementById('again').hidden, started: window.morva.started,
      waiting: window.morva.waitingForKey}));
    const words = (await pageWords(page)).replace(/\s+/g, ' ');
    t.check(said && (starts ? view.started && view.waiting : view.again),
            `${where}: named within ${kStallLimitMs / 1000} s (${took} ms), ` +
            `${starts ? 'the magazine asks its question' : 'with Start again'} ` +
            `(${said ? JSON.stringify(view) : words.slice(0, 200)})`);
    if (where.startsWith('endless/MORVA') || where.startsWith('huge/MORVA')) {
      console.log(`figure: ${where}: browser's process tree at most ${(most / 1048576).toFixed(0)} MB`);
      t.check(most < 1.5 * 1024 ** 3, `${where}: the browser's process tree stays under 1.5 GB (${(most / 1048576).toFixed(0)} MB)`);
    }
    if (starts) {
      await t.press(page, 'KeyN');
      const ran = await page.evaluate(() => ({graphics: window.morva.graphics, ended: window.morva.ended}));
      t.check(ran.graphics && ran.ended === null, `${where}: with music off the magazine runs (${JSON.stringify(ran)})`);
    }
    await page.close();
  }
}

// The key events the page's window sees, in order, with whether a finger was down.
async function logKeys(page) {
  await page.evaluate(() => {
    window.keyLog = [];
    window.fingerDown = false;
    for (const type of ['keydown', 'keyup']) {
      window.addEventListener(type, (e) => window.keyLog.push({type, code: e.code, finger: window.fingerDown}),
                              {capture: true});
    }
  });
}

// The sound set-up answered by fingers on a phone: Y, device 6, port 2, IRQ 1, rate 5.
// Tapped one after another, and held down while the program moves on to the next
// question (and, at the rate, from the text screen to the intro) for longer than the
// program's key repeat waits: either way each answer is taken once, as the runner
// takes the same keys, and every key goes up as the screen changes under the finger.
export async function touchSetUpTest(t) {
  const keys = ['y', '6', '2', '1', '5'];
  const codes = ['KeyY', 'Digit6', 'Digit2', 'Digit1', 'Digit5'];
  const workDir = fs.mkdtempSync(path.join(t.shotsDir, 'setup-'));
  const expected = t.runRunner([...keys, 'x'], workDir, false); // X prints nothing more
  const want = t.terminalScreen(expected.stdout);
  for (const how of ['tapped', 'held across each change']) {
    const page = await t.openPage(t.base, [], kPhone);
    await logKeys(page);
    for (const code of codes) {
      if (how === 'tapped') {
        await tap(t, page, code);
        continue;
      }
      const before = await page.evaluate(() => ({text: document.getElementById('text').textContent,
                                                  idles: window.morva.idles}));
      const b = await box(page, `#touch button[data-code="${code}"]`);
      await page.evaluate(() => { window.fingerDown = true; });
      await page.touchscreen.touchStart(b.x + b.width / 2, b.y + b.height / 2);
      // The program has taken the key and shows what comes next.
      await page.waitForFunction((text) => window.morva.graphics ||
                                           document.getElementById('text').textContent !== text, {}, before.text);
      const changed = await page.evaluate(() => performance.now());
      // Held on past the program's own repeat delay (250 ms) and a few repeats.
      await page.waitForFunction((since) => performance.now() - since >= 600, {}, changed);
      await page.evaluate(() => { window.fingerDown = false; });
      await page.touchscreen.touchEnd();
      await t.waitForIdle(page, before.idles);
    }
    const screen = await t.pageScreen(page);
    const state = await page.evaluate(() => ({log: window.keyLog, audio: window.morva.audio,
                                              graphics: window.morva.graphics, frames: window.morva.frames}));
    t.check(JSON.stringify(screen) === JSON.stringify(want),
            `on a phone, Y 6 2 1 5 ${how} give the set-up's answers as the runner's (screen ${JSON.stringify(screen.filter((l) => l).slice(-4))})`);
    const menuFrame = expected.reads.at(-1); // where the runner reads its X
    t.check(state.graphics && state.frames === menuFrame, `${how}: the menu waits at the runner's frame (${state.frames}, runner ${menuFrame})`);
    // The release may come inside the press's own dispatch (the program moves on at once).
    const pairs = codes.map((code) => state.log.filter((e) => e.code === code).map((e) => e.type).sort().join(' '));
    const releasedUnder = how === 'tapped' || state.log.filter((e) => e.type === 'keyup').every((e) => e.finger);
    t.check(pairs.every((p) => p === 'keydown keyup') && releasedUnder,
            `${how}: each key goes down once and up once${how === 'tapped' ? '' : ', up as the screen changes under the finger'} (${pairs.join(', ')})`);
    await page.close();
  }
}

// The page's own store: the names of its stores, and whether the newest holds a file.
function storeHolds(page, name) {
  return page.waitForFunction(async (file) => {
    const names = (await caches.keys()).filter((n) => n.startsWith('morva2-'));
    if (names.length !== 1) return false;
    const kept = await (await caches.open(names[0])).match(file);
    return kept ? names[0] : false;
  }, {}, name).then((handle) => handle.jsonValue());
}

// After one visit the magazine starts with the server gone and reaches the menu, as the
// runner shows it; after a new build one visit replaces the store, and the next visit
// without a server is the new build.
export async function offlineTest(t) {
  const workDir = fs.mkdtempSync(path.join(t.shotsDir, 'offline-'));
  t.runRunner(['n', 'x'], workDir);
  const site = path.join(workDir, 'site');
  fs.cpSync(t.siteDir, site, {recursive: true});
  const serveOnce = (port = 0) => serveSite(site, {shotsDir: workDir, port});
  // The server gone: no new connection, and the open ones cut.
  const stop = (running) => {
    const closed = new Promise((resolve) => running.close(resolve));
    running.closeAllConnections();
    return closed;
  };
  let server = await serveOnce();
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}/`;
  const shot = fs.readFileSync(path.join(workDir, 'step1.png'));
  const visit = async (what) => {
    const page = await t.openPage(base, []);
    await t.press(page, 'KeyN');
    const menu = await page.evaluate(() => window.morva.graphics && window.morva.waitingForKey);
    const difference = await page.evaluate(async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)]),
                                             {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      scratch.drawImage(bitmap, 0, 0);
      const want = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const frame = window.morva.frameCanvas;
      const got = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
      if (got.length !== want.length) return 'another size';
      let differing = 0;
      for (let i = 0; i < want.length; ++i) if (want[i] !== got[i]) differing += 1;
      return differing ? `${differing} bytes differ` : '';
    }, [...shot]);
    t.check(menu && difference === '', `${what}: the magazine reaches the menu as the runner shows it${difference ? ` (${difference})` : ''}`);
    return page;
  };
  try {
    let page = await visit('online');
    const first = await storeHolds(page, 'MORVA002.DAT');
    await page.close();
    await stop(server);
    page = await visit('the server gone after one visit');
    const title = await page.evaluate(() => document.title);
    await page.close();
    // A new build: another index page, another worker.
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>MORVA issue #2</title>',
                                                                   '<title>MORVA issue #2 (new)</title>'));
    execFileSync('python3', [path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'tools',
                                       'web', 'service_worker.py'), site]);
    server = await serveOnce(port);
    page = await visit('online after a new build');
    const second = await page.waitForFunction(async (old) => {
      const names = (await caches.keys()).filter((n) => n.startsWith('morva2-'));
      return names.length === 1 && names[0] !== old ? names[0] : false;
    }, {}, first).then((h) => h.jsonValue());
    await storeHolds(page, 'MORVA002.DAT');
    await page.close();
    await stop(server);
    page = await visit('the server gone after the new build');
    const newTitle = await page.evaluate(() => document.title);
    await page.close();
    t.check(title === 'MORVA issue #2' && newTitle === 'MORVA issue #2 (new)' && first !== second,
            `a new build's worker replaces the store at the next visit (${first} then ${second}; "${title}" then "${newTitle}")`);
  } finally {
    server.close();
    server.closeAllConnections();
  }
}

// axe-core's findings on the page as it is now: [] when it has nothing to say.
async function axeFindings(page) {
  const source = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), 'node_modules',
                                           'axe-core', 'axe.min.js'), 'utf8');
  await page.evaluate(source);
  return page.evaluate(async () => (await window.axe.run(document)).violations.map(
      (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

// The accessibility tree's nodes that are not ignored: role and name (and value).
async function treeNodes(page) {
  const session = await page.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({role: n.role && n.role.value, name: n.name && n.name.value,
                                                        value: n.value && n.value.value}));
}

// Where the focus is, in words.
function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    return e === document.body ? 'page' : e.id === 'screen' ? 'screen' : e.getAttribute('aria-label') || e.textContent;
  });
}

// Keyboard alone, and through the accessibility tree: Tab and Shift+Tab reach the
// controls in the menu and in an article and come back to the screen, which then takes
// arrows again; the loading bars are progress bars and nothing long is announced while
// they move; axe-core finds nothing on the page (loading, question, menu) and on the
// articles' pages.
export async function accessibilityTest(t) {
  const workDir = fs.mkdtempSync(path.join(t.shotsDir, 'keyboard-'));
  t.runRunner(['n', 'Right', 'Enter', 'Down', 'Esc', 'x'], workDir);
  const shots = `${t.base}shots/${path.basename(workDir)}`;
  const {page, session} = await pageOverSlowLink(t, 400000);
  await page.waitForFunction(() => /morva2\.wasm\s+█*░+ \d+ KB of/.test(document.getElementById('text').textContent));
  const bars = (await treeNodes(page)).filter((n) => n.role === 'progressbar');
  const loadingFindings = await axeFindings(page);
  await page.waitForFunction(() => window.morva.started && window.morva.waitingForKey);
  await session.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  const saidWhileLoading = await page.evaluate(() => window.morva.said.slice(0, -1));
  const questionSaid = await page.evaluate(() => window.morva.said.at(-1) || '');
  t.check(bars.some((b) => b.name === 'Loading morva2.wasm' && b.value !== undefined) && saidWhileLoading.length === 0 &&
          questionSaid.endsWith('do you want music? (Y/N)'),
          `the loading bars are progress bars (${JSON.stringify(bars)}), nothing is announced while they move, then the notice and its question (${saidWhileLoading.length} before; "…${questionSaid.slice(-40)}")`);
  const questionFindings = await axeFindings(page);
  await t.press(page, 'KeyN');
  const menuTree = await treeNodes(page);
  t.check(menuTree.some((n) => n.role === 'link' && n.name === 'Read the articles as text'),
          'in the menu the link to the articles as text is in the accessibility tree');
  const menuFindings = await axeFindings(page);
  // Round the controls by Tab, then back to the screen by Shift+Tab.
  const roundTrip = async (moment) => {
    const reached = [];
    for (let i = 0; i < 8 && reached.length < 6; ++i) {
      await page.keyboard.press('Tab');
      const now = await focused(page);
      if (!reached.includes(now)) reached.push(now);
    }
    const frames = await page.evaluate(() => window.morva.frames);
    await page.keyboard.press('ArrowLeft'); // on a control: not the program's
    const still = await page.evaluate(() => window.morva.frames);
    for (let i = 0; i < 8 && (await focused(page)) !== 'screen'; ++i) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    }
    const back = await focused(page);
    const want = ['Read the articles as text', 'Mute', 'Full screen'];
    t.check(want.every((w) => reached.includes(w)) && back === 'screen' && still === frames,
            `${moment}: Tab reaches ${want.join(', ')} (${reached.join(', ')}), a key on a control is not the program's, Shift+Tab comes back to the screen (${back})`);
  };
  await roundTrip('in the menu');
  // Space and Enter work the control that has the focus: Mute on, remembered, off.
  for (let i = 0; i < 8 && (await focused(page)) !== 'Mute'; ++i) await page.keyboard.press('Tab');
  const pressed = async () => page.evaluate(() => ({
    shown: document.querySelector('#corner button.mute').getAttribute('aria-pressed'),
    kept: localStorage.getItem('morva2-muted')}));
  await page.keyboard.press('Space');
  const on = await pressed();
  await page.keyboard.press('Enter');
  const off = await pressed();
  t.check(on.shown === 'true' && on.kept === 'yes' && off.shown === 'false' && off.kept === 'no',
          `Space and Enter work the focused Mute (${JSON.stringify(on)}, then ${JSON.stringify(off)})`);
  for (let i = 0; i < 8 && (await focused(page)) !== 'screen'; ++i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  }
  await t.press(page, 'ArrowRight');
  const moved = await t.compareWithShot(page, `${shots}/step2.png`);
  t.check(moved === '', `back on the screen the program takes arrows again${moved ? ` (${moved})` : ''}`);
  // What a screen reader hears: the entry with its section, then the article's title.
  const hears = async (text) => page.waitForFunction((words) => window.morva.said.at(-1).startsWith(words), {timeout: 5000}, text)
      .then(() => treeNodes(page)).then((nodes) => nodes.some((n) => n.name && n.name.startsWith(text)), () => false);
  t.check(await hears('How To Vote, in Charts'), 'after one cursor move the accessibility tree holds "How To Vote, in Charts"');
  await page.evaluate(() => document.querySelector('#corner button.copy-link').click());
  const copied = await page.waitForFunction(() => window.morva.copied, {timeout: 5000})
      .then((h) => h.jsonValue(), () => null);
  t.check(/#article=how-to-vote$/.test(copied || ''), `the page copies a link to the entry under the cursor (${copied})`);
  await t.press(page, 'Enter');
  t.check(await hears('How To Vote, the article'), 'opening it, the accessibility tree holds its title');
  await roundTrip('in an article');
  await t.press(page, 'ArrowDown');
  const slid = await t.compareWithShot(page, `${shots}/step4.png`);
  t.check(slid === '', `in an article, back on the screen, Down slides as in the runner${slid ? ` (${slid})` : ''}`);
  await page.goto(`${t.base}articles/index.html`);
  const indexFindings = await axeFindings(page);
  await page.goto(`${t.base}articles/02-editorial.html`);
  const articleFindings = await axeFindings(page);
  const findings = {loading: loadingFindings, question: questionFindings, menu: menuFindings,
                    index: indexFindings, article: articleFindings};
  t.check(Object.values(findings).every((f) => f.length === 0),
          `axe-core finds nothing on the page and the articles' pages (${JSON.stringify(findings)})`);
  await page.browserContext().close();
}

// index.html#article=N (and #article=name) for every article: the page presses what
// a reader would, and shows the runner's shot of the article's first screen after
// the same keys, at the runner's frame.
export async function deepLinkTest(t) {
  const contents = JSON.parse(fs.readFileSync(path.join(t.siteDir, 'articles', 'contents.json'), 'utf8'));
  const cases = contents.map((entry, number) => ({number, entry, hash: number % 2 ? entry.name : String(number)}));
  const one = async ({number, entry, hash}) => {
    const workDir = fs.mkdtempSync(path.join(t.shotsDir, `link-${number}-`));
    const keys = ['n', ...(entry.column === 1 ? ['Right'] : []), ...Array(entry.above).fill('Down'), 'Enter', 'Esc', 'x'];
    const at = keys.indexOf('Esc');
    const expected = t.runRunner(keys, workDir);
    const page = await t.browser.newPage();
    page.setDefaultTimeout(t.stepTimeoutMs);
    await page.setViewport({width: 1312, height: 992});
    await page.goto(`${t.base}index.html#article=${hash}`);
    await page.waitForFunction(() => window.morva && window.morva.place && window.morva.place.open &&
                                     window.morva.waitingForKey);
    const frames = await page.evaluate(() => window.morva.frames);
    const difference = await t.compareWithShot(page, `${t.base}shots/${path.basename(workDir)}/step${at}.png`);
    await page.close();
    return difference === '' && frames === expected.reads[at] ? '' :
        `#article=${hash}: ${difference || 'same picture'}, frame ${frames}, runner ${expected.reads[at]}`;
  };
  const wrong = [];
  for (let i = 0; i < cases.length; i += 4) {
    for (const result of await Promise.all(cases.slice(i, i + 4).map(one))) if (result) wrong.push(result);
  }
  t.check(wrong.length === 0 && cases.length === 22,
          `index.html#article=N and #article=name open each of the ${cases.length} articles as the runner shows it after the same keys${wrong.length ? ` (${wrong.join('; ')})` : ''}`);
}

// The picture's box on the page, and the stage's.
function pictureBoxes(page) {
  return page.evaluate(() => {
    const canvas = [...document.querySelectorAll('#stage canvas')].find((c) => !c.hidden).getBoundingClientRect();
    const stage = document.getElementById('stage');
    const keys = document.getElementById('touch').getBoundingClientRect();
    return {picture: {x: canvas.x, y: canvas.y, width: canvas.width, height: canvas.height, right: canvas.right},
            stage: {width: stage.clientWidth, height: stage.clientHeight, scrollWidth: stage.scrollWidth},
            keys: {x: keys.x, y: keys.y, width: keys.width}};
  });
}

// A phone on its side: the picture takes the screen's height with the keys beside it.
// Upright: Zoom makes the picture fill the stage's height, panned by a finger, the same
// pixels as the runner's.
export async function phoneLayoutTest(t) {
  const workDir = fs.mkdtempSync(path.join(t.shotsDir, 'layouts-'));
  t.runRunner(['n', 'Enter', 'Esc', 'x'], workDir);
  const shots = `${t.base}shots/${path.basename(workDir)}`;
  const sideways = {...kPhone, width: 844, height: 390, isLandscape: true};
  let page = await t.openPage(t.base, [], sideways);
  await tap(t, page, 'KeyN');
  const side = await pictureBoxes(page);
  t.check(side.picture.height >= 0.95 * sideways.height && side.keys.x >= side.picture.right - 1,
          `on a phone on its side the picture takes the screen's height with the keys beside it (${JSON.stringify(side)})`);
  await page.close();
  page = await t.openPage(t.base, [], kPhone);
  await tap(t, page, 'KeyN');
  await tap(t, page, 'Enter');
  const before = await pictureBoxes(page);
  const zoom = await box(page, 'button.zoom');
  await page.touchscreen.tap(zoom.x + zoom.width / 2, zoom.y + zoom.height / 2);
  await page.waitForFunction((h) => [...document.querySelectorAll('#stage canvas')].find((c) => !c.hidden)
      .getBoundingClientRect().height > h * 1.5, {}, before.picture.height);
  const zoomed = await pictureBoxes(page);
  const same = await t.compareWithShot(page, `${shots}/step2.png`);
  t.check(zoomed.picture.height >= 0.95 * zoomed.stage.height && zoomed.stage.scrollWidth > zoomed.stage.width &&
          same === '',
          `upright, Zoom makes the picture the stage's height (${before.picture.height.toFixed(0)} to ${zoomed.picture.height.toFixed(0)} of ${zoomed.stage.height} px), panned across, as the runner shows it${same ? ` (${same})` : ''}`);
  await page.close();
}
