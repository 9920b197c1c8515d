// The page around the program: fetches the magazine's two files into the program's
// file system, starts it, and gives it the canvas, the text screen, the keyboard,
// the waits and the audio it asks for (see page_library.js for the calls).
// window.morva shows the run's state to tests and tools.
import {ChiptuneJsPlayer} from './chiptune3/chiptune3.js';
import {kCp437} from './cp437.js';
import {kUsbUsages} from './usb_usages.js';

const kFiles = ['MORVA002.DAT', 'morva2.mod'];
const kFolder = '/magazine';
const kEventKind = {keyDown: 0, keyUp: 1, focusLost: 2, resized: 3};
// Keys the browser keeps for itself as well (reload, full screen, its tools).
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
// How long the module player may take to start and to take the module.
const kPlayerTimeoutMs = 10000;

const screen = document.getElementById('screen');
const textScreen = document.getElementById('text');
const againButton = document.getElementById('again');

const files = Promise.all(kFiles.map(async (name) => {
  try {
    const response = await fetch(name);
    return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
  } catch (e) {
    return null; // the program says what is missing
  }
}));

// The 8-bit stage: every sample becomes the unsigned byte an 8-bit device is given
// (128 is silence), kept to `levels` steps over 0..255 where the device has fewer
// (the speaker's pulse widths), and back.
function staircase(levels) {
  const points = 65536;
  const curve = new Float32Array(points);
  for (let i = 0; i < points; ++i) {
    const x = (i / (points - 1)) * 2 - 1;
    let byte = Math.min(255, Math.max(0, Math.round(x * 128 + 128)));
    if (levels < 256) byte = Math.round(Math.round((byte * (levels - 1)) / 255) * 255 / (levels - 1));
    curve[i] = (byte - 128) / 128;
  }
  return curve;
}

function withTimeout(promise, ms, onTimeout) {
  return Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(onTimeout), ms))]);
}

class Audio {
  constructor(state) {
    this.state = state;
    this.context = null;
    this.player = null;
  }

  open(rate, channels, levels) {
    if (typeof AudioContext === 'undefined') return 'the browser has no Web Audio';
    try {
      this.context = new AudioContext({sampleRate: rate});
    } catch (e) {
      return `the browser refused ${rate} Hz: ${e.message}`;
    }
    if (!this.context.audioWorklet) {
      this.context.close();
      this.context = null;
      return 'the page cannot run an audio worklet here';
    }
    const ctx = this.context;
    this.player = new ChiptuneJsPlayer({context: ctx, repeatCount: -1});
    this.ready = new Promise((resolve) => {
      this.player.onInitialized(() => resolve(''));
      this.player.onError((e) => resolve(`the player failed (${e.type})`));
    });
    this.player.onProgress((p) => {
      this.state.audio.rawPosition = p.pos;
      if (this.state.audio.playing) this.state.audio.position = p.pos;
    });
    this.player.gain.gain.value = 0; // silent until the music starts
    // Mono devices hear both channels mixed into one.
    const mix = new GainNode(ctx, {channelCount: channels, channelCountMode: 'explicit',
                                   channelInterpretation: 'speakers'});
    const dac = new WaveShaperNode(ctx, {curve: staircase(levels), oversample: 'none'});
    this.analyser = new AnalyserNode(ctx, {fftSize: 2048});
    this.player.gain.connect(mix).connect(dac).connect(this.analyser).connect(ctx.destination);
    Object.assign(this.state.audio, {open: true, rate: ctx.sampleRate, channels, levels});
    return '';
  }

  async load(buffer) {
    const started = await withTimeout(this.ready, kPlayerTimeoutMs, 'the player did not start');
    if (started !== '') return started;
    const answer = new Promise((resolve) => {
      this.player.onMetadata(() => resolve(''));
      this.player.onError((e) => resolve(`not a module the player knows (${e.type})`));
    });
    // Taken and held still: it plays from its start when the music begins.
    this.player.play(buffer);
    this.player.pause();
    return withTimeout(answer, kPlayerTimeoutMs, '');
  }

  start() {
    this.player.setPos(0);
    this.player.unpause();
    this.player.gain.gain.value = 1;
    this.context.resume();
    this.state.audio.playing = true;
    this.state.audio.startedAtFrame = this.state.frames;
  }

  stop() {
    this.player.gain.gain.value = 0;
    this.player.pause();
    this.state.audio.playing = false;
    this.state.audio.stoppedAtFrame = this.state.frames;
  }

  free() {
    this.player.stop();
    this.context.close();
    this.state.audio.open = false;
  }

  // The loudest sample now leaving the page, 0..1.
  level() {
    if (!this.analyser) return 0;
    const samples = new Float32Array(this.analyser.fftSize);
    this.analyser.getFloatTimeDomainData(samples);
    return samples.reduce((most, s) => Math.max(most, Math.abs(s)), 0);
  }
}

// One run of the program, from its start to its end.
class Run {
  constructor(state) {
    this.state = state;
    this.events = [];
    this.wakeUp = null;
    this.timer = null;
    this.frame = document.createElement('canvas'); // the mode's pixels, one for one
    this.prescaled = document.createElement('canvas');
    this.audio = new Audio(state);
    state.frameCanvas = this.frame;
    state.level = () => this.audio.level();
  }

  // The calls of page_library.js.
  showGraphics(graphics) {
    screen.style.display = graphics ? 'block' : 'none';
    document.getElementById('console').style.display = graphics ? 'none' : 'flex';
    this.state.graphics = graphics;
  }

  present(pixels, width, height, border, layout) {
    if (this.frame.width !== width || this.frame.height !== height) {
      this.frame.width = width;
      this.frame.height = height;
    }
    this.frame.getContext('2d').putImageData(
        new ImageData(pixels, width, height), 0, 0);
    const shown = screen.getContext('2d');
    // The border only when it (or the picture's place) changed: the picture covers
    // its own rectangle every time.
    const borderKey = `${border.join(',')} ${layout.x},${layout.y},${layout.w},${layout.h} ${screen.width}x${screen.height}`;
    if (borderKey !== this.borderKey) {
      this.borderKey = borderKey;
      shown.fillStyle = `rgb(${border[0]}, ${border[1]}, ${border[2]})`;
      shown.fillRect(0, 0, screen.width, screen.height);
    }
    const pw = width * layout.prescaleX;
    const ph = height * layout.prescaleY;
    if (pw === layout.w && ph === layout.h) {
      // A whole-number enlargement fills the picture by itself: sharp in one step.
      shown.imageSmoothingEnabled = false;
      shown.drawImage(this.frame, layout.x, layout.y, layout.w, layout.h);
    } else {
      // Sharp whole-number enlargement first, then smooth to the 4:3 picture.
      if (this.prescaled.width !== pw || this.prescaled.height !== ph) {
        this.prescaled.width = pw;
        this.prescaled.height = ph;
      }
      const sharp = this.prescaled.getContext('2d');
      sharp.imageSmoothingEnabled = false;
      sharp.drawImage(this.frame, 0, 0, pw, ph);
      shown.imageSmoothingEnabled = true;
      shown.imageSmoothingQuality = 'high';
      shown.drawImage(this.prescaled, layout.x, layout.y, layout.w, layout.h);
    }
    this.state.presents += 1;
    if (this.state.firstFrameAt === null) this.state.firstFrameAt = performance.now();
  }

  drawable() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(window.innerWidth * ratio));
    const height = Math.max(1, Math.round(window.innerHeight * ratio));
    if (screen.width !== width || screen.height !== height) {
      screen.width = width; // clears it: the border is drawn again
      screen.height = height;
    }
    return {width, height};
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
  }

  wait(milliseconds, wakeUp) {
    if (this.events.length > 0) {
      wakeUp();
      return;
    }
    this.wakeUp = wakeUp;
    if (milliseconds !== null) {
      // Timers count whole milliseconds: round up so as not to wake early.
      this.timer = setTimeout(() => this.wake(), Math.ceil(milliseconds));
    }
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
    this.showGraphics(false);
    againButton.style.display = 'block';
    againButton.focus();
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
    const wakeUp = this.wakeUp;
    this.wakeUp = null;
    if (wakeUp) wakeUp();
  }

  keyEvent(e, kind) {
    const usage = kUsbUsages[e.code];
    if (usage === undefined || this.state.ended !== null) return;
    const browserKey = e.ctrlKey || e.metaKey || kBrowserKeys.has(e.code);
    if (!browserKey) e.preventDefault();
    if (kind === kEventKind.keyDown && e.repeat) return; // the program repeats keys itself
    if (kind === kEventKind.keyDown) this.state.lastKeyAt = performance.now();
    this.post({kind, usage, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey,
               capsLock: e.getModifierState('CapsLock'), numLock: e.getModifierState('NumLock')});
  }
}

function freshState() {
  return {frames: 0, idles: 0, waitingForKey: false, graphics: false, presents: 0, ended: null,
          firstFrameAt: null, lastKeyAt: null, textBytes: [], started: false,
          audio: {open: false, playing: false, position: 0, rawPosition: 0}};
}

let run = null;
window.addEventListener('keydown', (e) => run && run.keyEvent(e, kEventKind.keyDown));
window.addEventListener('keyup', (e) => run && run.keyEvent(e, kEventKind.keyUp));
window.addEventListener('blur', () => run && run.post({kind: kEventKind.focusLost}));
window.addEventListener('resize', () => run && run.post({kind: kEventKind.resized}));

async function start() {
  againButton.style.display = 'none';
  textScreen.textContent = '';
  const state = freshState();
  window.morva = state;
  run = new Run(state);
  const found = (await files).filter((entry) => entry !== null);
  await createMorva({
    page: run,
    preRun: [(module) => {
      module.FS.mkdir(kFolder);
      for (const [name, bytes] of found) module.FS.writeFile(`${kFolder}/${name}`, bytes);
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  state.started = true;
}

againButton.addEventListener('click', () => start());
start();
