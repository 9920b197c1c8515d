// Frames on the browser's beat: while an article slides, each of the browser's
// animation frames shows exactly one new picture. The page's state says how many
// retraces the program has had (window.morva.frames); an animation frame callback
// of the test's own, run after the page's in every frame, notes it with the frame's
// time. A frame whose count did not move shows the picture before again; one
// whose count moved by more than one left a picture unshown.
//   exported: slideBeatTest(t, viewport, seconds), kSlideViewports
//   node slide_beat_test.mjs SITE_DIR [SECONDS]    (the figures alone)
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {launchBrowser, serveSite} from './page_support.mjs';

// The viewports: a laptop's page and a phone's (in CSS pixels, at its density).
export const kSlideViewports = [
  {name: '1280x800', width: 1280, height: 800},
  {name: 'a phone', width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
];

// Slides the longest article down and up for `seconds` of sliding; the notes of
// every animation frame while it slid.
async function slideAndWatch(page, seconds) {
  const idle = () => page.evaluate(() => window.morva.idles);
  const waitIdle = (n) => page.waitForFunction(
      (k) => window.morva.idles > k && window.morva.waitingForKey, {}, n);
  const press = async (code) => {
    const n = await idle();
    await page.keyboard.press(code);
    await waitIdle(n);
  };
  await press('KeyN');
  // The longest article: the right column's ninth entry.
  await press('ArrowRight');
  for (let i = 0; i < 8; ++i) await press('ArrowDown');
  await press('Enter');
  await page.evaluate(() => {
    window.beatNotes = [];
    const note = (time) => {
      window.beatNotes.push({time, frames: window.morva.frames, sliding: !window.morva.waitingForKey});
      requestAnimationFrame(note);
    };
    requestAnimationFrame(note);
  });
  let slid = 0;
  for (let key = 'ArrowDown'; slid < seconds * 1000; key = key === 'ArrowDown' ? 'ArrowUp' : 'ArrowDown') {
    const start = Date.now();
    await press(key); // slides until the article's edge
    slid += Date.now() - start;
  }
  return page.evaluate(() => window.beatNotes);
}

// From the notes: browser frames while sliding, those that showed the picture
// before again, the pictures left unshown, and the frames the browser itself
// dropped (an interval of more than one and a half of the usual).
export function countBeat(notes) {
  const intervals = [];
  for (let i = 1; i < notes.length; ++i) intervals.push(notes[i].time - notes[i - 1].time);
  const sorted = [...intervals].sort((a, b) => a - b);
  const usual = sorted[Math.floor(sorted.length / 2)] || 0;
  const figures = {frames: 0, repeated: 0, skipped: 0, browserDropped: 0, usualMs: usual};
  // The first frame of each slide and the one after it may still be on the
  // program's own clock (the key came at no frame's beat): they are not counted.
  let run = 0;
  for (let i = 1; i < notes.length; ++i) {
    const [before, now] = [notes[i - 1], notes[i]];
    run = before.sliding && now.sliding ? run + 1 : 0;
    if (run < 3) continue;
    figures.frames += 1;
    const step = now.frames - before.frames;
    if (step === 0) figures.repeated += 1;
    if (step > 1) figures.skipped += step - 1;
    if (now.time - before.time > 1.5 * usual) figures.browserDropped += 1;
  }
  return figures;
}

export async function slideBeatTest(t, viewport, seconds) {
  const page = await t.browser.newPage();
  page.setDefaultTimeout(t.stepTimeoutMs);
  await page.setViewport(viewport);
  await page.goto(t.base);
  await page.waitForFunction(() => window.morva && window.morva.waitingForKey);
  const figures = countBeat(await slideAndWatch(page, seconds));
  await page.close();
  console.log(`figure: ${seconds} s of sliding on ${viewport.name}: ${JSON.stringify(figures)}`);
  t.check(figures.frames > seconds * 50 && figures.repeated === 0 && figures.skipped === 0,
          `on ${viewport.name} each of the browser's frames in ${seconds} s of sliding shows one new ` +
          `picture (${figures.repeated} repeated, ${figures.skipped} left unshown, of ${figures.frames})`);
}

// Run alone: the figures for each viewport.
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const siteDir = path.resolve(process.argv[2]);
  const seconds = Number(process.argv[3] || 30);
  const server = await serveSite(siteDir);
  const browser = await launchBrowser(puppeteer);
  const t = {browser, base: `http://127.0.0.1:${server.address().port}/`, stepTimeoutMs: 120000,
             check: (ok, what) => console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`)};
  try {
    for (const viewport of kSlideViewports) await slideBeatTest(t, viewport, seconds);
  } finally {
    await browser.close();
    server.close();
  }
}
