// The page around the program: fetches the program and the magazine's files with
// their progress, starts the program, and gives it the canvas, the text screen, the
// keyboard (and keys for fingers), the waits and the audio it asks for (see
// page_library.js for the calls). Events are forwarded as they come: what a key
// means (the window's own keys, the browser's repeats, the modifiers) and where the
// picture goes are the program's to decide. A file that does not arrive is named on the page
// with what to do; the music kit's warnings stay in the status line.
// window.morva shows the run's state to tests and tools.
import {kCp437} from './cp437.js';
import {MusicOutput} from './music_output.js';
import {PageFiles, failureSentence, kilobytes, kPageFiles} from './page_files.js';
import {kEventKinds, kHostKeys, kKeyUsages} from './page_tables.js';
import {Picture} from './picture.js';
import {TouchKeys} from './touch_keys.js';

const kProgramFiles = ['morva2.js', 'morva2.wasm'];
// The program starts once these are here; the module is fetched once the first
// question is on screen, the player once music is asked for.
const kMagazineFiles = ['MORVA002.DAT'];
const kModule = 'morva2.mod';
const kPlayerFiles = ['chiptune3/chiptune3.worklet.js', 'chiptune3/libopenmpt.worklet.js'];
const kFolder = '/magazine';
// Keys the browser keeps for itself as well (reload, full screen, its tools).
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
const kLoadingBarCells = 30;

const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');
const consoleBox = document.getElementById('console');
const textBox = document.getElementById('textbox');
const textScreen = document.getElementById('text');
const hint = document.getElementById('hint');
const againButton = document.getElementById('again');
const bar = document.getElementById('bar');
const statusLine = document.getElementById('status');
const corner = document.getElementById('corner');
const said = document.getElementById('said'); // what a screen reader is told changed
const loadingList = document.getElementById('loading');
const kMutedKey = 'morva2-muted';
// The articles by number: title, section, readable name, text page, place in the menu.
const contents = fetch('articles/contents.json').then((r) => (r.ok ? r.json() : [])).catch(() => []);

const picture = new Picture(stage, canvas);
const notes = new Map(); // what the status line says, by topic
const files = new PageFiles(() => onProgress());
window.morvaFiles = files; // the downloads' figures, for tests and tools
let run = null;
let state = null;
let loading = false;
let createMorva = null;

// The status line: failures, the kit's warnings, the wait for the player.
function note(topic, text) {
  if (text) notes.set(topic, text);
  else notes.delete(topic);
  statusLine.replaceChildren(...[...notes.values()].map((line) => {
    const p = document.createElement('span');
    p.textContent = line;
    p.style.display = 'block';
    return p;
  }));
  if (state) state.status = [...notes.values()];
  arrange();
}

// The bar goes with the text screen; with the picture only when it has something to say.
function arrange() {
  const graphics = state !== null && state.graphics;
  // On a touch screen it also holds the full-screen control that a mouse finds in the corner.
  bar.hidden = graphics && notes.size === 0 && !touch.enabled;
  // Zoom where the picture is narrower than the stage's height allows: upright.
  const box = stage.getBoundingClientRect();
  for (const b of document.querySelectorAll('button.zoom')) {
    b.hidden = !(graphics && touch.enabled && box.width * 496 < box.height * 656 * 0.9);
  }
  hint.hidden = graphics || textBox.scrollWidth <= textBox.clientWidth + 1;
}

// The stage's size for the program, which lays the picture out in it.
function reportStage() {
  const size = picture.stageSize();
  if (run && size) run.post({kind: kEventKinds.resized, width: size.width, height: size.height});
}

const touch = new TouchKeys(document.getElementById('touch'), stage, () => arrange());

function loadingBar(received, total) {
  if (total === null || total === 0) return `${kilobytes(received)}`;
  const filled = Math.round((kLoadingBarCells * received) / total);
  return `${'█'.repeat(filled)}${'░'.repeat(kLoadingBarCells - filled)} ` +
         `${kilobytes(received)} of ${kilobytes(total)}`;
}

// The loading bars as progress bars for the accessibility tree; the text screen
// draws them for the eye.
function loadingBars() {
  const names = [...kProgramFiles, ...kMagazineFiles];
  if (loadingList.children.length !== names.length) {
    loadingList.replaceChildren(...names.map((name) => {
      const bar = document.createElement('progress');
      bar.setAttribute('aria-label', `Loading ${name}`);
      bar.dataset.name = name;
      return bar;
    }));
  }
  for (const bar of loadingList.children) {
    const p = files.progress.get(bar.dataset.name);
    if (p && p.total) {
      bar.max = p.total;
      bar.value = Math.min(p.received, p.total);
    } else if (p && p.done) {
      bar.max = 1;
      bar.value = p.failed ? 0 : 1;
    } else {
      bar.removeAttribute('value'); // how much is still to come is not known
    }
  }
}

function onProgress() {
  if (loading) {
    const lines = ['Loading the magazine…', ''];
    for (const name of [...kProgramFiles, ...kMagazineFiles]) {
      const p = files.progress.get(name);
      const figure = !p ? '' : p.failed ? 'missing' : loadingBar(p.received, p.total);
      lines.push(`  ${name.padEnd(14)}${figure}`);
    }
    textScreen.textContent = lines.join('\n');
    textScreen.setAttribute('aria-hidden', 'true');
    textScreen.removeAttribute('tabindex');
    loadingList.hidden = false;
    loadingBars();
    if (state) state.loadingShown = true;
  } else if (notes.has('waiting')) {
    waitingForPlayer(true);
  }
}

function waitingForPlayer(waiting) {
  if (!waiting) {
    note('waiting', '');
    return;
  }
  const player = files.figures(kPlayerFiles);
  const figure = player.total ? `${kilobytes(player.received)} of ${kilobytes(player.total)}`
                              : kilobytes(player.received);
  note('waiting', `Waiting for the music player to arrive: ${figure}.`);
}

// The program's script, made into a function once it has arrived.
function programFactory(bytes) {
  if (createMorva) return Promise.resolve(createMorva);
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'text/javascript'}));
    const script = document.createElement('script');
    script.src = url;
    script.onload = () => {
      URL.revokeObjectURL(url);
      if (typeof window.createMorva !== 'function') reject(new Error('it defines no program'));
      createMorva = window.createMorva;
      resolve(createMorva);
    };
    script.onerror = () => reject(new Error('the browser could not run it'));
    document.head.appendChild(script);
  });
}

// The player's files, fetched once music is asked for: a promise of '' once they are
// here, else why not.
let playerFiles = null;
function fetchPlayer() {
  if (!playerFiles) {
    playerFiles = Promise.all(kPlayerFiles.map((name) => files.get(name, 'low'))).then((results) => {
      noteFailures(results);
      const missing = results.find((r) => r.reason);
      if (missing) playerFiles = null; // fetched again at the next start
      return missing ? `the player's file ${missing.name} did not load: ${missing.reason}` : '';
    });
  }
  return playerFiles;
}

// The service worker keeps this build's files, so that the next visit starts without
// a network; it is asked for once the files this visit needs have come, so that its
// own downloads hold back nothing.
let keeping = null;
function keepForOffline() {
  if (keeping || !('serviceWorker' in navigator)) return;
  keeping = navigator.serviceWorker.register('service_worker.js').catch(() => {
    keeping = null; // this server does not have it, or the browser refused: online only
  });
}

// One run of the program, from its start to its end.
class Run {
  constructor(runState, module) {
    this.state = runState;
    this.module = module; // the program's file system, once it runs
    this.events = [];
    this.wakeUp = null;
    this.timer = null;
    this.frameRequest = null; // the animation frame asked for while the program waits with a deadline
    this.audio = new MusicOutput(runState, () => fetchPlayer(), waitingForPlayer);
    runState.frameCanvas = canvas;
    // For tests: the program has taken every event posted and sleeps in a wait.
    runState.settled = () => this.events.length === 0 && this.wakeUp !== null;
    runState.level = () => this.audio.level();
  }

  // The calls of page_library.js.
  showGraphics(graphics) {
    this.state.graphics = graphics;
    stage.hidden = !graphics;
    consoleBox.hidden = graphics;
    if (graphics) touch.show(true);
    arrange();
  }

  present(pixels, width, height, firstRow, rowCount, border) {
    picture.present(pixels, width, height, firstRow, rowCount, border);
    this.state.presents += 1;
    this.state.rowsPresented += rowCount;
    if (this.state.firstFrameAt === null) this.state.firstFrameAt = performance.now();
  }

  warning(text) {
    this.state.warnings.push(text.trim());
    note(`warning ${this.state.warnings.length}`, text.trim());
  }

  showText(cells, row, column) {
    const lines = [];
    for (let r = 0; r < 25; ++r) {
      let line = '';
      for (let c = 0; c < 80; ++c) line += kCp437[cells[r * 80 + c]];
      lines.push(line);
    }
    this.state.textBytes = Array.from(cells);
    announceChange(this.shownLines || [], lines);
    this.shownLines = lines;
    screenText(lines.join('\n'));
    const cursor = document.createElement('span');
    cursor.id = 'cursor';
    cursor.style.left = `${column}ch`;
    cursor.style.top = `${(row + 1) * 1.25 - 0.2}em`;
    textScreen.appendChild(cursor);
    if (!this.state.graphics) touch.show(false, questionLine(lines, row, column));
    arrange();
  }

  wait(milliseconds, wakeUp) {
    this.state.waits += 1;
    if (this.events.length > 0) {
      wakeUp();
      return;
    }
    this.wakeUp = wakeUp;
    this.state.waitsForEver = milliseconds === null;
    this.watchDisplayFrames(milliseconds !== null);
    if (milliseconds !== null) {
      // Timers count whole milliseconds: round up so as not to wake early.
      this.timer = setTimeout(() => this.wake(), Math.ceil(milliseconds));
    }
  }

  // The display's frames go to the program while it waits for a time (a retrace,
  // a key's repeat): it takes its retraces from them when their rate is the mode's.
  // While it waits for a key alone, none are asked for: an idle page does nothing.
  watchDisplayFrames(watch) {
    if (!watch) {
      if (this.frameRequest !== null) cancelAnimationFrame(this.frameRequest);
      this.frameRequest = null;
      return;
    }
    if (this.frameRequest !== null) return;
    this.frameRequest = requestAnimationFrame((time) => {
      this.frameRequest = null;
      this.post({kind: kEventKinds.displayFrame, time});
    });
  }

  nextEvent() {
    return this.events.shift() || null;
  }

  status(frames, waitingForKey) {
    if (waitingForKey && !this.state.waitingForKey) {
      this.state.idles += 1;
      followLink(this);
      // The first question is on screen: now the module may come, at its own pace.
      if (this.state.idles === 1) {
        this.state.questionAt = performance.now();
        files.get(kModule, 'low').then((result) => {
          noteFailures([result]);
          keepForOffline();
        });
      }
    }
    this.state.frames = frames;
    this.state.waitingForKey = waitingForKey;
  }

  ended(code) {
    this.state.ended = code;
    this.watchDisplayFrames(false);
    this.showGraphics(false);
    // As on the terminal once the program has ended: no cursor waits for a key.
    const cursor = document.getElementById('cursor');
    if (cursor) cursor.remove();
    touch.hide();
    hideArticleTools();
    againButton.hidden = false;
    againButton.focus();
    note('ended', code === 0 ? 'The magazine has ended. Start again reads it once more.'
                             : 'The magazine has stopped. Start again tries once more.');
    arrange();
  }

  placePicture(layout) { picture.place(layout); }
  toggleFullscreen() { toggleFullscreen(); }
  saveShot() { downloadShot(); }

  // Where the reader is as the program waits for a key: a screen reader hears the
  // entry under the cursor with its section, or the title of the article opened; the
  // page offers the article's text and a link to it.
  async place(article, open) {
    const before = this.state.place;
    this.state.place = {article, open};
    if (!this.state.graphics || (before && before.article === article && before.open === open)) return;
    const entry = (await contents)[article];
    if (!entry) return;
    showArticleTools(entry);
    say(open ? `${entry.title}, the article, from its first line. Its text is on the page: This article as text.`
             : `${entry.title}, in ${entry.section}`);
  }

  musicWanted() {
    this.state.musicWanted = true;
    fetchPlayer();
  }

  // The module (the only file fetched late) into the program's folder, once it is
  // here; a file that did not come stays out, and the program says so itself.
  async awaitFile(name) {
    if (name.toLowerCase() !== kModule) return;
    const result = await files.get(kModule, 'high');
    noteFailures([result]);
    if (result.bytes && this.module) this.module.FS.writeFile(`${kFolder}/${kModule}`, result.bytes);
  }


  openAudio(rate, channels, levels) { return this.audio.open(rate, channels, levels); }
  loadMusic(buffer) { return this.audio.load(buffer); }
  startMusic() { this.audio.start(); }
  stopMusic() { this.audio.stop(); }
  freeMusic() { this.audio.free(); }

  // Page events for the program.
  post(event) {
    if (this.state.ended !== null) return;
    this.events.push(event);
    this.wake();
  }

  wake() {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.state.waitsForEver = false;
    const wakeUp = this.wakeUp;
    this.wakeUp = null;
    if (wakeUp) wakeUp();
  }

  // Every key goes to the program, with the usage of its place (0 for a place the
  // program has no key for, which still ends a held key's repeat). The browser acts
  // on none of the program's keys, nor on the window's own; it keeps its own keys
  // (with Ctrl, F5, F11, F12) otherwise.
  keyEvent(e, kind) {
    if (this.state.ended !== null) return;
    // Tab and Shift+Tab move the focus through the page's controls, and a key pressed
    // on a control is the control's: the program has the keys while the focus is on
    // the page itself or on its screen (a key's release always reaches it).
    const onControl = !programHasFocus();
    if (e.code === 'Tab' || (kind === kEventKinds.keyDown && onControl)) return;
    const usage = kKeyUsages[e.code] ?? 0;
    const hostKey = kHostKeys.some((k) => k.code === e.code && (!k.alt || e.altKey) &&
                                          (!k.ctrl || e.ctrlKey));
    const browserKey = e.ctrlKey || e.metaKey || kBrowserKeys.has(e.code);
    // A control's keys stay the control's (Space works a button as it is let go).
    if (!onControl && (hostKey || (usage !== 0 && !browserKey))) e.preventDefault();
    if (kind === kEventKinds.keyDown && !e.repeat) this.state.lastKeyAt = performance.now();
    this.post({kind, usage, repeat: e.repeat, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey,
               capsLock: e.getModifierState('CapsLock'), numLock: e.getModifierState('NumLock')});
  }
}

function programHasFocus() {
  const focused = document.activeElement;
  return !focused || focused === document.body || focused === canvas || focused === textScreen;
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch((e) =>
      note('fullscreen', `The browser refused full screen (${e.message}).`));
  }
}

let shotNoteTimer = null;
// The display's pixels as morva2-shot-NNN.png, numbered on from the last one saved here.
async function downloadShot() {
  if (!state.graphics) return;
  const blob = await picture.shot();
  let number = 1;
  try {
    number = Number(localStorage.getItem('morva2-shot-number') || 0) + 1;
    localStorage.setItem('morva2-shot-number', String(number));
  } catch { /* storage off: every shot is number 1; the browser renames */ }
  const name = `morva2-shot-${String(number).padStart(3, '0')}.png`;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  state.shots.push(name);
  // Where it went, for a few seconds in the status line.
  note('shot', `The display went to the browser's downloads as ${name}.`);
  clearTimeout(shotNoteTimer);
  shotNoteTimer = setTimeout(() => note('shot', ''), 5000);
}

// Tells a screen reader only the rows that changed (a new question, a new line), not
// the whole screen again. Rows that moved up as the screen scrolled are not news:
// the new rows are those below the last row the two screens share.
function announceChange(before, after) {
  let shift = 0;
  while (shift < 25 && !after.slice(0, 25 - shift).every((line, r) => line === before[r + shift])) shift += 1;
  const news = after.filter((line, r) => line.trim() && (r >= 25 - shift || line !== before[r + shift]));
  const text = news.map((line) => line.trim()).join('\n');
  if (text) say(text);
}

function say(text) {
  said.textContent = text;
  if (state) state.said.push(text);
}

// The article's own text and a link to it in the magazine, in the page's tools.
let shownArticle = null;
function showArticleTools(entry) {
  shownArticle = entry;
  for (const a of document.querySelectorAll('a.article-text')) {
    a.href = `articles/${entry.page}`;
    a.hidden = false;
  }
  for (const b of document.querySelectorAll('button.copy-link')) b.hidden = false;
}

function hideArticleTools() {
  shownArticle = null;
  for (const e of document.querySelectorAll('a.article-text, button.copy-link')) e.hidden = true;
}

function articleLink(entry) {
  return `${location.origin}${location.pathname}#article=${entry.name}`;
}

async function copyLink(e) {
  if (!shownArticle) return;
  const link = articleLink(shownArticle);
  try {
    await navigator.clipboard.writeText(link);
    note('link', `Copied a link to ${shownArticle.title}: ${link}`);
  } catch {
    note('link', `A link to ${shownArticle.title}: ${link}`); // to copy by hand
  }
  if (state) state.copied = link;
  giveBackKeys(e);
}

// A link to an article (#article=N or #article=name, with music=KEYS for the sound
// set-up's answers, else music off) opens the magazine at it: the page presses, at
// each wait for a key, what a reader would press to get there: the answer, then
// from the menu's first entry Right for the right column, Down to the entry, Enter.
let linkFollowed = false;
function linkedArticle() {
  const fields = new URLSearchParams(location.hash.slice(1));
  const wanted = fields.get('article');
  if (wanted === null) return null;
  const music = (fields.get('music') || '').toUpperCase();
  return {wanted, music: /^[0-9A-Z]+$/.test(music) ? music : ''};
}

function keyCode(character) {
  return /[0-9]/.test(character) ? `Digit${character}` : `Key${character}`;
}

async function linkKeys(link) {
  const list = await contents;
  const number = /^\d+$/.test(link.wanted) ? Number(link.wanted)
                                            : list.findIndex((e) => e.name === link.wanted.toLowerCase());
  const entry = list[number];
  if (!entry) {
    note('link', `The link names no article of this issue ("${link.wanted}"); the magazine starts as usual.`);
    return [];
  }
  const answer = link.music ? ['KeyY', ...[...link.music].map(keyCode)] : ['KeyN'];
  const across = entry.column === 1 ? ['ArrowRight'] : [];
  return [...answer, ...across, ...Array(entry.above).fill('ArrowDown'), 'Enter'];
}

// The next key of the link's, once the program waits for one.
function followLink(runNow) {
  const keys = runNow.linkKeys;
  if (!keys || keys.length === 0) return;
  const code = keys.shift();
  runNow.state.linkPressed.push(code);
  for (const kind of [kEventKinds.keyDown, kEventKinds.keyUp]) {
    runNow.post({kind, usage: kKeyUsages[code], repeat: false, shift: false, ctrl: false, alt: false,
                 capsLock: false, numLock: false});
  }
}

// The question the cursor waits after: its own row up to it, else the last row above
// with writing on it.
function questionLine(lines, row, column) {
  const own = lines[row].slice(0, column);
  if (own.trim()) return own;
  for (let r = row - 1; r >= 0; --r) if (lines[r].trim()) return lines[r];
  return '';
}

function freshState() {
  return {frames: 0, idles: 0, waits: 0, waitingForKey: false, waitsForEver: false, graphics: false, presents: 0,
          rowsPresented: 0, ended: null, firstFrameAt: null, lastKeyAt: null, textBytes: [],
          started: false, failed: [], warnings: [], status: [], shots: [], loadingShown: false,
          questionAt: null, musicWanted: false, said: [], place: null, linkPressed: [], copied: null,
          audio: {open: false, playing: false, position: 0, rawPosition: 0}};
}

// The text screen as the reader's: in the tree, the loading bars gone.
function screenText(text) {
  textScreen.removeAttribute('aria-hidden');
  textScreen.tabIndex = 0;
  loadingList.hidden = true;
  textScreen.textContent = text;
}

function showFailure(lines) {
  screenText(lines.join('\n\n'));
  say(lines.join(' '));
  againButton.hidden = false;
  arrange();
}

// Wraps a sentence to the text screen's 80 columns.
function wrap(sentence) {
  const out = [];
  let line = '';
  for (const word of sentence.split(' ')) {
    if (line && line.length + 1 + word.length > 78) {
      out.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  if (line) out.push(line);
  return out.join('\n');
}

function noteFailures(results) {
  for (const result of results) {
    note(`file ${result.name}`, result.reason ? failureSentence(result.name, result.reason, result.kind) : '');
    if (result.reason) state.failed.push(result.name);
  }
}

async function start() {
  if (window.morvaBlocked) return;
  againButton.hidden = true;
  for (const topic of [...notes.keys()]) if (!topic.startsWith('file')) note(topic, '');
  state = freshState();
  window.morva = state;
  run = null;
  stage.hidden = true;
  consoleBox.hidden = false;
  loading = true;
  const program = kProgramFiles.map((name) => files.get(name, 'high'));
  const magazine = kMagazineFiles.map((name) => files.get(name, 'high'));
  onProgress();
  const [js, wasm] = await Promise.all(program);
  const data = await Promise.all(magazine);
  loading = false;
  noteFailures([js, wasm, ...data]);
  // Without the program nothing can start. A data file the server does not have
  // gives the magazine's own "Can't open file!"; one that broke off, stalled or is
  // too large is named at once, as the next try may bring it.
  const missing = [js, wasm, ...data].filter((r) => r.reason && (r !== data[0] || r.kind !== 'server'));
  if (missing.length > 0) {
    showFailure(missing.map((r) => wrap(failureSentence(r.name, r.reason, r.kind))));
    return;
  }
  let factory;
  try {
    factory = await programFactory(js.bytes);
  } catch (e) {
    showFailure([wrap(`morva2.js did not start (${e.message}). ${kPageFiles['morva2.js'].loss} ` +
                      'Build the page again (tools/web.sh --build) and reload.')]);
    return;
  }
  run = new Run(state);
  run.audio.mute(muted());
  const link = linkFollowed ? null : linkedArticle();
  linkFollowed = true; // Start again starts from the beginning
  if (link) run.linkKeys = await linkKeys(link);
  const thisRun = run;
  try {
    await factory({
      page: run,
      wasmBinary: wasm.bytes,
      preRun: [(module) => {
        thisRun.module = module;
        module.FS.mkdir(kFolder);
        for (const entry of data) if (entry.bytes) module.FS.writeFile(`${kFolder}/${entry.name}`, entry.bytes);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
  } catch (e) {
    run = null;
    showFailure([wrap(`morva2.wasm did not start (${e.message || e}): it is damaged or not ` +
                      'the one built with this morva2.js. Build the page again ' +
                      '(tools/web.sh --build) and reload.')]);
    return;
  }
  state.started = true;
}

window.addEventListener('keydown', (e) => run && run.keyEvent(e, kEventKinds.keyDown));
window.addEventListener('keyup', (e) => run && run.keyEvent(e, kEventKinds.keyUp));
window.addEventListener('blur', () => run && run.post({kind: kEventKinds.focusLost}));
// The focus gone to a control: the program lets go of every key held.
document.addEventListener('focusin', () => {
  if (run && !programHasFocus()) run.post({kind: kEventKinds.focusLost});
});
document.addEventListener('visibilitychange', () => {
  if (document.hidden && run) run.post({kind: kEventKinds.hidden});
});
new ResizeObserver(() => reportStage()).observe(stage);
window.addEventListener('resize', () => {
  arrange();
  reportStage(); // the same stage at another pixel ratio
});
for (const button of document.querySelectorAll('button.fullscreen')) {
  button.addEventListener('click', (e) => {
    toggleFullscreen();
    giveBackKeys(e);
  });
}
// A control clicked with a mouse gives the keys back to the program; one reached by
// the keyboard keeps the focus.
function giveBackKeys(e) {
  if (e.detail > 0) e.currentTarget.blur();
}
for (const button of document.querySelectorAll('button.copy-link')) button.addEventListener('click', copyLink);
for (const button of document.querySelectorAll('button.zoom')) {
  button.addEventListener('click', (e) => {
    const zoomed = !picture.zoomed;
    picture.zoom(zoomed);
    button.setAttribute('aria-pressed', String(zoomed));
    reportStage();
    // The text starts at the picture's left: show that first.
    stage.scrollLeft = 0;
    giveBackKeys(e);
  });
}
// Mute: the music goes on, unheard; the setting is remembered.
function muted() {
  try {
    return localStorage.getItem(kMutedKey) === 'yes';
  } catch {
    return false;
  }
}
function showMuted() {
  for (const button of document.querySelectorAll('button.mute')) button.setAttribute('aria-pressed', String(muted()));
  if (run) run.audio.mute(muted());
}
for (const button of document.querySelectorAll('button.mute')) {
  button.addEventListener('click', (e) => {
    try {
      localStorage.setItem(kMutedKey, muted() ? 'no' : 'yes');
    } catch { /* storage off: not remembered */ }
    showMuted();
    giveBackKeys(e);
  });
}
showMuted();
// The picture's corner control shows while the mouse moves.
let cornerTimer = null;
stage.addEventListener('mousemove', () => {
  corner.classList.add('shown');
  clearTimeout(cornerTimer);
  cornerTimer = setTimeout(() => corner.classList.remove('shown'), 2500);
});
againButton.addEventListener('click', () => start());
start();
