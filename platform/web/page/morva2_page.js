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
const kMagazineFiles = ['MORVA002.DAT', 'morva2.mod'];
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

function onProgress() {
  if (loading) {
    const lines = ['Loading the magazine…', ''];
    for (const name of [...kProgramFiles, ...kMagazineFiles]) {
      const p = files.progress.get(name);
      const figure = !p ? '' : p.failed ? 'missing' : loadingBar(p.received, p.total);
      lines.push(`  ${name.padEnd(14)}${figure}`);
    }
    const player = files.figures(kPlayerFiles);
    lines.push(`  ${'music player'.padEnd(14)}${loadingBar(player.received, player.total)}`);
    textScreen.textContent = lines.join('\n');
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

// One run of the program, from its start to its end.
class Run {
  constructor(runState, playerFiles) {
    this.state = runState;
    this.events = [];
    this.wakeUp = null;
    this.timer = null;
    this.frameRequest = null; // the animation frame asked for while the program waits with a deadline
    this.audio = new MusicOutput(runState, playerFiles, waitingForPlayer);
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
    textScreen.textContent = lines.join('\n');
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
    if (waitingForKey && !this.state.waitingForKey) this.state.idles += 1;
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
    againButton.hidden = false;
    againButton.focus();
    arrange();
  }

  placePicture(layout) { picture.place(layout); }
  toggleFullscreen() { toggleFullscreen(); }
  saveShot() { downloadShot(); }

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
    const usage = kKeyUsages[e.code] ?? 0;
    const hostKey = kHostKeys.some((k) => k.code === e.code && (!k.alt || e.altKey) &&
                                          (!k.ctrl || e.ctrlKey));
    const browserKey = e.ctrlKey || e.metaKey || kBrowserKeys.has(e.code);
    if (hostKey || (usage !== 0 && !browserKey)) e.preventDefault();
    if (kind === kEventKinds.keyDown && !e.repeat) this.state.lastKeyAt = performance.now();
    this.post({kind, usage, repeat: e.repeat, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey,
               capsLock: e.getModifierState('CapsLock'), numLock: e.getModifierState('NumLock')});
  }
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch((e) =>
      note('fullscreen', `The browser refused full screen (${e.message}).`));
  }
}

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
          audio: {open: false, playing: false, position: 0, rawPosition: 0}};
}

function showFailure(lines) {
  textScreen.textContent = lines.join('\n\n');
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
    note(`file ${result.name}`, result.reason ? failureSentence(result.name, result.reason) : '');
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
  const player = kPlayerFiles.map((name) => files.get(name, 'low'));
  onProgress();
  const playerFiles = Promise.all(player).then((results) => {
    noteFailures(results);
    const missing = results.find((r) => r.reason);
    return missing ? `the player's file ${missing.name} did not load: ${missing.reason}` : '';
  });
  const [js, wasm] = await Promise.all(program);
  const data = await Promise.all(magazine);
  loading = false;
  noteFailures([js, wasm, ...data]);
  const programMissing = [js, wasm].filter((r) => r.reason);
  if (programMissing.length > 0) {
    showFailure(programMissing.map((r) => wrap(failureSentence(r.name, r.reason))));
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
  run = new Run(state, playerFiles);
  try {
    await factory({
      page: run,
      wasmBinary: wasm.bytes,
      preRun: [(module) => {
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
document.addEventListener('visibilitychange', () => {
  if (document.hidden && run) run.post({kind: kEventKinds.hidden});
});
new ResizeObserver(() => reportStage()).observe(stage);
window.addEventListener('resize', () => {
  arrange();
  reportStage(); // the same stage at another pixel ratio
});
for (const button of document.querySelectorAll('button.fullscreen')) {
  button.addEventListener('click', () => toggleFullscreen());
}
// The picture's corner control shows while the mouse moves.
let cornerTimer = null;
stage.addEventListener('mousemove', () => {
  corner.classList.add('shown');
  clearTimeout(cornerTimer);
  cornerTimer = setTimeout(() => corner.classList.remove('shown'), 2500);
});
againButton.addEventListener('click', () => start());
start();
