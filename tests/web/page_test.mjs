// The magazine's web page in headless Chromium, checked against the scripted runner:
// the same keys give the same pictures, pixel for pixel, after the same number of
// frames; the console's text is the terminal's; the failure paths show their
// messages; with music, audio plays from the intro's fade to X.
//   node page_test.mjs SITE_DIR RUNNER RUN_DIR
// SITE_DIR: the built page (build-web); RUNNER: morva2-script; RUN_DIR: the folder
// with MORVA002.DAT and morva2.mod.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {answerKeyChecks} from './page_parts_test.mjs';
import {kSlideViewports, slideBeatTest} from './slide_beat_test.mjs';
import {launchBrowser, serveSite} from './page_support.mjs';
import {accessibilityTest, articlesTest, deepLinkTest, desktopHasNoTouchKeys, displayBeatTest, downloadLimitsTest, fileUrlTest, missingFileTests, phoneLayoutTest,
        offlineTest, packedServerTest, shiftEndsRepeatTest, slowLinkTest, startAgainTest, swipeDownTest,
        touchSetUpTest, touchTest, windowKeysTest} from './visitor_test.mjs';

const [siteDir, runner, runDir] = process.argv.slice(2).map((p) => path.resolve(p));
// Generous: a fresh two-core machine that is building at the same time is slow.
const kStepTimeoutMs = 120000;
// The article decoder of the same native build as the runner.
const articlec = process.env.MORVA_ARTICLEC ||
                 path.join(path.dirname(runner), '..', 'tools', 'articlec', 'articlec');

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

// The runner's pictures, frames and console text for a list of keys; each key is
// pressed once the program waits for one, and a shot is taken at each such wait.
function runRunner(keys, workDir, shots = true) {
  const lines = [];
  keys.forEach((key, i) => {
    if (i > 0 && shots) lines.push(`shot step${i}.png`);
    lines.push(key.length === 1 ? `type ${key}` : `key ${key}`, 'idle');
  });
  const script = path.join(workDir, 'steps.script');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  for (const name of ['MORVA002.DAT', 'morva2.mod']) {
    fs.copyFileSync(path.join(runDir, name), path.join(workDir, name));
  }
  const stdout = execFileSync(runner, ['--trace', 'trace.txt', '--shots', workDir, script],
                              {cwd: workDir, encoding: 'latin1'});
  const trace = fs.readFileSync(path.join(workDir, 'trace.txt'), 'utf8').split('\n')
      .filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
  const framesOf = (op) => trace.filter((e) => e.op === op).map((e) => e.frame);
  return {stdout, reads: framesOf('ReadKey'), framesOf};
}

// The 80x25 screen that the terminal shows after these bytes (the program writes
// whole lines only).
function terminalScreen(stdout) {
  const rows = stdout.split('\n').map((line) => line.replace(/\r/g, '').replaceAll('\u0007', ''));
  while (rows.length < 25) rows.unshift('');
  return rows.slice(-25).map((row) => row.trimEnd());
}

async function openPage(browser, url, errors, beforeLoad = null, viewport = {width: 1312, height: 992}) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.setDefaultTimeout(kStepTimeoutMs);
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => window.morva && window.morva.waitingForKey);
  return page;
}

// Returns once the program waits for a key again after `before` waits (or has ended).
function waitForIdle(page, before) {
  return page.waitForFunction(
      (n) => window.morva.ended !== null || (window.morva.idles > n && window.morva.waitingForKey),
      {}, before);
}

// Presses a key once the program waits for one and returns when it waits again (or ends).
async function press(page, code) {
  const before = await page.evaluate(() => window.morva.idles);
  await page.keyboard.press(code);
  await waitForIdle(page, before);
}

// Notes on the page's state when each retrace is handed to the program (frames
// going up) and when the program last began to wait for a key.
async function watchRetraces(page) {
  await page.evaluate(() => {
    const state = window.morva;
    let frames = state.frames;
    let waiting = state.waitingForKey;
    state.retraceTimes = [];
    state.waitSince = performance.now();
    Object.defineProperty(state, 'frames', {configurable: true, get: () => frames, set: (v) => {
      if (v > frames) state.retraceTimes.push(performance.now());
      frames = v;
    }});
    Object.defineProperty(state, 'waitingForKey', {configurable: true, get: () => waiting, set: (v) => {
      if (v && !waiting) state.waitSince = performance.now();
      waiting = v;
    }});
  });
}

async function pageScreen(page) {
  return page.evaluate(() =>
    document.getElementById('text').textContent.split('\n').slice(0, 25).map((l) => l.trimEnd()));
}

// Compares the canvas's pixels (or a PNG's at pageUrl) with the runner's shot; a line
// saying where they differ.
async function compareWithShot(page, shotUrl, pageUrl = null) {
  return page.evaluate(async (url, other) => {
    const decode = async (address) => {
      const response = await fetch(address);
      if (!response.ok) return null;
      return createImageBitmap(await response.blob(),
                               {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    };
    const bitmap = await decode(url);
    if (!bitmap) return `no shot ${url}`;
    let frame = window.morva.frameCanvas;
    if (other) {
      const png = await decode(other);
      if (!png) return `no picture ${other}`;
      frame = new OffscreenCanvas(png.width, png.height);
      frame.getContext('2d').drawImage(png, 0, 0);
    }
    if (frame.width !== bitmap.width || frame.height !== bitmap.height) {
      return `canvas ${frame.width}x${frame.height}, shot ${bitmap.width}x${bitmap.height}`;
    }
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    scratch.drawImage(bitmap, 0, 0);
    const want = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const got = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    let differing = 0;
    let first = '';
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (!first) {
          const p = i / 4;
          first = ` first at (${p % frame.width}, ${Math.floor(p / frame.width)}): page ` +
                  `${got.slice(i, i + 3).join(',')}, runner ${want.slice(i, i + 3).join(',')}`;
        }
        differing += 1;
      }
    }
    return differing === 0 ? '' : `${differing} pixels differ;${first}`;
  }, shotUrl, pageUrl);
}

async function readingTest(browser, base, shotsDir) {
  // Answer N, the menu, the right column's first article (17 lines below its first
  // screen), one Down to its end, back to the menu, X.
  const keys = ['n', 'Right', 'Enter', 'Down', 'Esc', 'x'];
  const names = ['KeyN', 'ArrowRight', 'Enter', 'ArrowDown', 'Escape', 'KeyX'];
  const moments = ['menu', 'cursor moved', 'article', 'scrolled to the end', 'menu again'];
  const expected = runRunner(keys, shotsDir);
  const errors = [];
  const page = await openPage(browser, base, errors);
  const frames = [];
  for (let i = 0; i < names.length; ++i) {
    const state = await page.evaluate(() => ({frames: window.morva.frames, key: window.morva.lastKeyAt,
                                              first: window.morva.firstFrameAt}));
    frames.push(state.frames);
    if (i > 0) {
      const difference = await compareWithShot(page, `${base}shots/step${i}.png`);
      check(difference === '', `the canvas shows the runner's picture: ${moments[i - 1]}` +
                               (difference ? ` (${difference})` : ''));
    }
    if (i === 3) {
      // The article waits 300 ms for Down; its slide then starts at the display's
      // pace, with no ticks made up for the wait.
      await watchRetraces(page);
      await page.waitForFunction(() => performance.now() - window.morva.waitSince >= 300);
      await page.evaluate(() => { window.morva.retraceTimes = []; });
    }
    if (i === 0) check(JSON.stringify(await pageScreen(page)) ===
                       JSON.stringify(terminalScreen(expected.stdout)),
                       'the notice is on the text screen as on the terminal');
    if (i === 1) await desktopHasNoTouchKeys(t, page);
    await press(page, names[i]);
    if (i === 3) {
      const times = await page.evaluate(() => window.morva.retraceTimes.slice(0, 5));
      const gaps = times.slice(1).map((t, k) => t - times[k]);
      check(times.length === 5 && gaps.every((gap) => gap >= 12),
            `the first five retraces after a key wait are at least 12 ms apart (${gaps.map((g) => g.toFixed(1)).join(', ')} ms)`);
    }
    if (i === 0) {
      const times = await page.evaluate(() => ({start: window.morva.firstFrameAt - window.morva.lastKeyAt,
                                                 menu: performance.now() - window.morva.lastKeyAt}));
      console.log(`figure: first intro frame ${times.start.toFixed(1)} ms after the answer`);
      check(times.start < 500, `the intro's first frame comes within 500 ms of the answer (${times.start.toFixed(1)} ms)`);
      // 240 retraces at 70.09 Hz and 65 at 59.94 Hz: never sooner than the display allows.
      const shortest = (240 / 70.09 + 65 / 59.94) * 1000;
      check(times.menu >= shortest - 50,
            `the intro and the menu's fade take the display's time (${times.menu.toFixed(0)} ms, at least ${shortest.toFixed(0)})`);
    }
  }
  check(JSON.stringify(frames) === JSON.stringify(expected.reads),
        `frames at each key: page ${frames.join(' ')}, runner ${expected.reads.join(' ')}`);
  check(frames[4] - frames[3] === 85, `a 17-line slide takes 85 frames (${frames[4] - frames[3]})`);
  const end = await page.evaluate(() => ({ended: window.morva.ended, graphics: window.morva.graphics,
                                          again: getComputedStyle(document.getElementById('again')).display}));
  check(end.ended === 0 && !end.graphics && end.again !== 'none',
        `after X the page shows the text screen and a way to start again (${JSON.stringify(end)})`);
  check(JSON.stringify(await pageScreen(page)) === JSON.stringify(terminalScreen(expected.stdout)),
        'after X the text screen is the one the terminal shows');
  check(errors.length === 0, `no errors on the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  // Start again: the notice and its question once more.
  await page.click('#again');
  await page.waitForFunction(() => window.morva.waitingForKey && window.morva.started);
  const again = await pageScreen(page);
  check(again.some((l) => l.includes('do you want music? (Y/N)')), 'Start again shows the notice again');
  await page.close();
}

// Idle in the menu the program sleeps with no timer: ten seconds of the page's own
// time (the browser's virtual time, run out at once) wake it not once.
async function idleFigures(browser, base) {
  const page = await openPage(browser, base, []);
  await press(page, 'KeyN');
  await page.waitForFunction(() => window.morva.settled() && window.morva.waitsForEver);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => {
    const {metrics} = await session.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const before = {busy: await metric(), ...(await page.evaluate(() => ({waits: window.morva.waits,
                                                                         frames: window.morva.frames})))};
  const expired = new Promise((resolve) => session.once('Emulation.virtualTimeBudgetExpired', resolve));
  await session.send('Emulation.setVirtualTimePolicy', {policy: 'advance', budget: 10000});
  await expired;
  const after = await page.evaluate(() => ({waits: window.morva.waits, frames: window.morva.frames}));
  const idle = (await metric()) - before.busy;
  console.log(`figure: idle in the menu, renderer main thread busy ${(idle * 1000).toFixed(1)} ms in 10 s of the page's time`);
  check(after.waits === before.waits && after.frames === before.frames && idle < 0.5,
        `idle in the menu the page does next to nothing (the program woke ${after.waits - before.waits} times)`);
  await page.close();
}

async function failureTest(browser, base, missing, answer, message) {
  const page = await openPage(browser, `${base}without/${missing}/`, []);
  await press(page, answer);
  if (answer === 'KeyY') {
    for (const key of ['Digit4', 'Digit1']) await press(page, key); // PC speaker, 4 kHz
  }
  await page.waitForFunction(() => window.morva.ended !== null);
  const screen = await pageScreen(page);
  check(screen.some((l) => l.includes(message)), `without ${missing}: "${message}" is shown`);
  await page.close();
}

async function musicTest(browser, base, shotsDir) {
  const musicDir = path.join(shotsDir, 'music');
  fs.mkdirSync(musicDir);
  const expected = runRunner(['y', '6', '2', '2', '6', 'x'], musicDir, false);
  const errors = [];
  const page = await openPage(browser, base, errors);
  // Yes; Sound Blaster Pro, port 220h, IRQ 7, 22 kHz... the dialog's keys in order.
  for (const key of ['KeyY', 'Digit6', 'Digit2', 'Digit2']) await press(page, key);
  const beforeRate = await page.evaluate(() => window.morva.audio.open);
  check(!beforeRate, 'no audio before the rate is chosen');
  await page.keyboard.press('Digit6'); // 24 kHz
  await page.waitForFunction(() => window.morva.graphics);
  const intro = await page.evaluate(() => ({...window.morva.audio}));
  check(intro.open && !intro.playing && intro.position === 0 && intro.rate === 24000 && intro.channels === 2,
        `during the intro the output is open at the chosen rate and silent (${JSON.stringify(intro)})`);
  await page.waitForFunction(() => window.morva.waitingForKey && window.morva.frames > 0);
  await page.waitForFunction(() => window.morva.audio.position > 0.5 && window.morva.level() > 0.01);
  check(true, 'after the fade the music plays');
  await press(page, 'KeyX');
  // Once the audio context has closed, the player's last reports are in.
  await page.waitForFunction(() => window.morva.audio.closed === true);
  const stopped = await page.evaluate(() => ({...window.morva.audio}));
  const frames = `started at frame ${stopped.startedAtFrame}, runner ${expected.framesOf('StartMusic')}; ` +
                 `stopped at ${stopped.stoppedAtFrame}, runner ${expected.framesOf('StopMusic')}`;
  check(JSON.stringify([stopped.startedAtFrame]) === JSON.stringify(expected.framesOf('StartMusic')) &&
        JSON.stringify([stopped.stoppedAtFrame]) === JSON.stringify(expected.framesOf('StopMusic')),
        `the music starts at the intro's fade and stops at X, as in the runner (${frames})`);
  // Where the player was when the kit stopped it, and where it was last heard of: a
  // render quantum or two apart at most.
  check(!stopped.playing && stopped.rawPosition - stopped.positionAtStop < 0.05,
        `at X the music stops (${JSON.stringify(stopped)})`);
  check(errors.length === 0, `no errors on the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();
}

async function noAudioTest(browser, base) {
  const errors = [];
  // A browser without Web Audio.
  const page = await openPage(browser, base, errors, () => { delete window.AudioContext; });
  for (const key of ['KeyY', 'Digit1']) await press(page, key); // sample player on LPT1
  await page.keyboard.press('Digit2'); // 8 kHz
  await page.waitForFunction(() => window.morva.graphics);
  const screen = await pageScreen(page);
  check(screen.includes('Sound: no audio device (the browser has no Web Audio); playing silently.'),
        'a page without sound gives the kit\'s one-line warning');
  await page.waitForFunction(() => window.morva.waitingForKey);
  const warning = 'Sound: no audio device (the browser has no Web Audio); playing silently.';
  const beside = await page.evaluate(() => {
    const line = document.getElementById('bar').getBoundingClientRect();
    const picture = [...document.querySelectorAll('#stage canvas')].find((c) => !c.hidden).getBoundingClientRect();
    return {text: document.getElementById('status').textContent, height: line.height,
            apart: line.top >= picture.bottom};
  });
  check(beside.text.includes(warning) && beside.height > 0 && beside.apart,
        `with the picture up the warning stays in a status line below it (${JSON.stringify(beside)})`);
  await press(page, 'KeyX');
  const kept = await page.evaluate(() => document.getElementById('status').textContent);
  check(kept.includes(warning) && (await pageScreen(page)).includes(warning),
        'after X the warning is on the text screen and in the status line');
  const end = await page.evaluate(() => ({ended: window.morva.ended, audio: window.morva.audio}));
  check(end.ended === 0 && !end.audio.open && !end.audio.playing,
        `without sound the magazine runs silently to X (${JSON.stringify(end)})`);
  check(errors.length === 0, `no errors on the page's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();
}

const shotsDir = fs.mkdtempSync(path.join(os.tmpdir(), 'morva-web-'));
const server = await serveSite(siteDir, {shotsDir});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(puppeteer, kStepTimeoutMs);
// What the visitor tests use of this file.
const t = {browser, base, server, siteDir, shotsDir, articlec, check, press, waitForIdle, pageScreen, terminalScreen,
           compareWithShot, stepTimeoutMs: kStepTimeoutMs,
           comparePngs: (page, png, shot) => compareWithShot(page, shot, png),
           runRunner: (keys, workDir, shots = true) => runRunner(keys, workDir, shots),
           openPage: (url, errors, viewport) => openPage(browser, url, errors, null, viewport)};
try {
  // MORVA_WEB_TESTS=name,name... runs only those (while working on one part).
  const only = (process.env.MORVA_WEB_TESTS || '').split(',').filter(Boolean);
  const parts = [
    ['pageParts', () => answerKeyChecks(check)],
    ['reading', () => readingTest(browser, base, shotsDir)],
    ['failures', async () => {
      await failureTest(browser, base, 'MORVA002.DAT', 'KeyN', "Can't open file!");
      await failureTest(browser, base, 'morva2.mod', 'KeyY', 'MORVA2.MOD not found!');
    }],
    ['touch', () => touchTest(t)], ['touchSetUp', () => touchSetUpTest(t)], ['swipeDown', () => swipeDownTest(t)], ['phoneLayout', () => phoneLayoutTest(t)],
    ['missingFiles', () => missingFileTests(t)], ['downloadLimits', () => downloadLimitsTest(t)],
    ['fileUrl', () => fileUrlTest(t)], ['startAgain', () => startAgainTest(t)], ['windowKeys', () => windowKeysTest(t)],
    ['shiftEndsRepeat', () => shiftEndsRepeatTest(t)], ['displayBeat', () => displayBeatTest(t)],
    ['articles', () => articlesTest(t)], ['accessibility', () => accessibilityTest(t)], ['deepLink', () => deepLinkTest(t)], ['offline', () => offlineTest(t)],
    ['packedServer', () => packedServerTest(t)], ['slowLink', () => slowLinkTest(t)],
    ['music', () => musicTest(browser, base, shotsDir)], ['noAudio', () => noAudioTest(browser, base)],
    ['idle', () => idleFigures(browser, base)],
    ['slideBeat', async () => {
      for (const viewport of kSlideViewports) await slideBeatTest(t, viewport, 30);
    }],
  ];
  for (const [name, part] of parts) if (only.length === 0 || only.includes(name)) await part();
} catch (e) {
  check(false, `the page did not get through the test: ${e.message}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(shotsDir, {recursive: true, force: true});
}
console.log(failures === 0 ? 'all web page checks passed' : `${failures} web page checks failed`);
process.exit(failures === 0 ? 0 : 1);
