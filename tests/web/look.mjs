// Screenshots of the page as a visitor sees it, for looking at by hand (not a test):
//   node look.mjs SITE_DIR OUT_DIR   (or look.sh, which first installs the driver)
// Serves the folder itself; takes a desktop, a phone upright and on its side, and a
// short window. OUT_DIR is made when it is not there.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {serveSite, launchBrowser} from './page_support.mjs';

const [siteDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(outDir, {recursive: true});
const server = await serveSite(siteDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(puppeteer);
const idle = (page) => page.waitForFunction(() => window.morva && window.morva.waitingForKey);
async function shoot(viewport, name, steps) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(base);
  await idle(page);
  await page.screenshot({path: path.join(outDir, `${name}-question.png`)});
  for (const [i, key] of steps.entries()) {
    const n = await page.evaluate(() => window.morva.idles);
    await page.keyboard.press(key);
    await page.waitForFunction((k) => window.morva.ended !== null ||
                                      (window.morva.idles > k && window.morva.waitingForKey), {}, n);
    await page.screenshot({path: path.join(outDir, `${name}-${i}-${key}.png`)});
  }
  await page.close();
}
await shoot({width: 1312, height: 992}, 'desktop', ['KeyN', 'Enter', 'Escape', 'KeyX']);
await shoot({width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3}, 'phone',
            ['KeyN', 'Enter']);
await shoot({width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3, isLandscape: true},
            'phone-sideways', ['KeyN', 'Enter']);
await shoot({width: 1280, height: 500}, 'short', ['KeyN', 'KeyX']);
await shoot({width: 1000, height: 700}, 'odd', ['KeyN']);
// A missing program file, and a page without Web Audio in the menu (its warning).
for (const [name, url, before] of [['missing-wasm', `${base}without/morva2.wasm/`, null],
                                   ['no-audio', base, () => { delete window.AudioContext; }]]) {
  const page = await browser.newPage();
  await page.setViewport({width: 1312, height: 992});
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url);
  if (before) {
    await idle(page);
    for (const key of ['KeyY', 'Digit1', 'Digit2']) {
      await page.keyboard.press(key);
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
    await page.waitForFunction(() => window.morva.graphics && window.morva.waitingForKey);
  } else {
    await new Promise((resolve) => setTimeout(resolve, 1500));
  }
  await page.screenshot({path: path.join(outDir, `${name}.png`)});
  await page.close();
}
await browser.close();
server.close();
