// The page as visitors meet it beyond a desktop with a keyboard: a phone driven by
// taps and swipes alone, slow and broken downloads, a page opened from the disk, a
// short window after X, the window's own keys, and the articles as text. Run from
// page_test.mjs, which hands over its helpers as `t`.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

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

// Each file missing in turn: a sentence naming it within 2 s of the page's start.
export async function missingFileTests(t) {
  for (const name of ['morva2.wasm', 'morva2.js', 'MORVA002.DAT', 'chiptune3/libopenmpt.worklet.js',
                      'morva2.mod']) {
    const page = await t.browser.newPage();
    await page.setViewport({width: 1312, height: 992});
    const url = `${t.base}without/${encodeURIComponent(name)}/`;
    await page.goto(url);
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
    const elapsed = await page.evaluate(() => performance.now());
    t.check(said === 'yes', `with ${name} missing the page names it within 2 s (${said === 'yes' ? `${elapsed.toFixed(0)} ms` : `says: ${said}`})`);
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

// At about 1.6 Mbit/s: the loading figures move before the first frame, and with
// music chosen at once the page waits for the player with its figures, then plays.
export async function slowLinkTest(t) {
  const page = await t.browser.newPage();
  page.setDefaultTimeout(t.stepTimeoutMs);
  await page.setViewport({width: 1312, height: 992});
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     {offline: false, latency: 40, downloadThroughput: 200000, uploadThroughput: 200000});
  await page.goto(t.base);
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
  await page.close();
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
  await page.goto(`${t.base}articles/index.html`);
  const listed = await page.$$eval('li a', (as) => as.map((a) => a.getAttribute('href')));
  const first = await page.evaluate(async (href) => (await fetch(href)).text(), listed[0] || '');
  t.check(link === 'Read the articles as text' && JSON.stringify(listed) === JSON.stringify(want) &&
          first === fs.readFileSync(path.join(decoded, want[0]), 'utf8'),
          `the page links an index of the 22 texts (${link}; ${listed.length} listed)`);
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
