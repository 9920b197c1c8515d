// Keys for fingers: buttons below the picture or the text screen, and swipes over
// the picture. Each press is a key event on the window, so it takes the same path
// as a key of a real keyboard (down when the finger lands, up when it lifts, so a
// held button repeats as a held key does). A button keeps the finger that pressed
// it (pointer capture), so its release comes wherever the finger lifts; the keys
// are released as well when the panel's keys change, the page loses the focus or
// is hidden. The panel is not rebuilt under a finger: its new keys come once every
// finger is up, and until then its old buttons take no new press.

// The reader's keys, for the graphics screens.
const kGraphicsKeys = [
  ['↑', 'ArrowUp'], ['↓', 'ArrowDown'], ['←', 'ArrowLeft'], ['→', 'ArrowRight'],
  ['Enter', 'Enter'], ['Esc', 'Escape'], ['PgUp', 'PageUp'], ['PgDn', 'PageDown'],
  ['Home', 'Home'], ['End', 'End'], ['X', 'KeyX'],
];
// How far a finger moves over the picture before it is a swipe, in CSS pixels.
const kSwipeDistance = 30;

function codeOf(character) {
  if (/^[A-Z]$/.test(character)) return `Key${character}`;
  if (/^[0-9]$/.test(character)) return `Digit${character}`;
  return null;
}

// The keys a console question takes, from its last "(...)" on the cursor's row:
// "(Y/N)", "(1-8)", "(1-9, C, H)".
export function answerKeys(row) {
  const match = row.match(/\(([^()]*)\)[^()]*$/);
  if (!match) return [];
  const keys = [];
  for (const part of match[1].split(/[,/]/).map((p) => p.trim().toUpperCase())) {
    const range = part.match(/^([0-9])-([0-9])$/);
    if (range) {
      for (let d = Number(range[1]); d <= Number(range[2]); ++d) keys.push(String(d));
    } else if (codeOf(part)) {
      keys.push(part);
    }
  }
  return keys.map((k) => [k, codeOf(k)]);
}

export function pressKey(code, type) {
  const key = code.startsWith('Key') ? code.slice(3).toLowerCase()
                                     : code.startsWith('Digit') ? code.slice(5) : code;
  window.dispatchEvent(new KeyboardEvent(type, {code, key, bubbles: true, cancelable: true}));
}

function tapKey(code) {
  pressKey(code, 'keydown');
  pressKey(code, 'keyup');
}

export class TouchKeys {
  constructor(panel, stage, onShown) {
    this.panel = panel;
    this.onShown = onShown;
    this.enabled = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0 ||
                   window.innerWidth < 600;
    this.keys = [];
    this.held = new Map(); // pointer id: {code, button}
    this.fingers = new Set(); // pointers down on the panel
    this.stale = false; // the buttons shown are no longer the keys of the screen
    window.addEventListener('touchstart', () => this.enable(), {capture: true, passive: true});
    window.addEventListener('blur', () => this.releaseAll());
    window.addEventListener('pagehide', () => this.releaseAll());
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) this.releaseAll();
    });
    this.watchSwipes(stage);
  }

  // Every held key goes up now; the fingers' own releases then do nothing more.
  releaseAll() {
    for (const [id, entry] of [...this.held]) this.release(id, entry);
  }

  release(pointerId, entry) {
    if (this.held.get(pointerId) !== entry) return;
    this.held.delete(pointerId);
    entry.button.classList.remove('down');
    pressKey(entry.code, 'keyup');
  }

  // A finger is up: once no finger is down, the panel may take its new keys.
  lifted(pointerId) {
    const entry = this.held.get(pointerId);
    if (entry) this.release(pointerId, entry);
    this.fingers.delete(pointerId);
    if (this.fingers.size === 0 && this.stale) this.render();
  }

  enable() {
    if (this.enabled) return;
    this.enabled = true;
    this.render();
    this.onShown();
  }

  // The keys for the screen now shown: the reader's, or the question's on this row.
  show(graphics, cursorRow = '') {
    this.keys = graphics ? kGraphicsKeys : answerKeys(cursorRow);
    this.render();
  }

  hide() {
    this.keys = [];
    this.render();
  }

  render() {
    const visible = this.enabled && this.keys.length > 0;
    const signature = visible ? this.keys.map((k) => k[1]).join(' ') : '';
    if (signature !== this.signature) {
      this.releaseAll();
      if (this.fingers.size > 0) {
        this.stale = true; // rebuilt once the finger lifts
        return;
      }
      this.stale = false;
      this.signature = signature;
      this.panel.replaceChildren(...(visible ? this.keys : []).map(([label, code]) => this.button(label, code)));
    } else {
      this.stale = false; // back to the keys shown
    }
    if (this.panel.hidden === visible) {
      this.panel.hidden = !visible;
      this.onShown();
    }
  }

  button(label, code) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.dataset.code = code;
    b.setAttribute('aria-label', `key ${label}`);
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault(); // no focus, no double-tap zoom, no click afterwards
      this.fingers.add(e.pointerId);
      try {
        b.setPointerCapture(e.pointerId);
      } catch { /* a pointer the browser has already let go of */ }
      if (this.stale || this.held.has(e.pointerId)) return;
      const entry = {code, button: b};
      this.held.set(e.pointerId, entry);
      b.classList.add('down');
      pressKey(code, 'keydown');
    });
    const up = (e) => this.lifted(e.pointerId);
    b.addEventListener('pointerup', up);
    b.addEventListener('pointercancel', up);
    b.addEventListener('lostpointercapture', up);
    // A keyboard or a screen reader activates the button with a click instead.
    b.addEventListener('click', (e) => {
      if (e.detail === 0) tapKey(code);
    });
    return b;
  }

  // A swipe up over the picture scrolls as Down, a swipe down as Up: one key a swipe.
  watchSwipes(stage) {
    let start = null;
    stage.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch') return;
      this.enable();
      start = {id: e.pointerId, y: e.clientY, fired: false};
    });
    stage.addEventListener('pointermove', (e) => {
      if (!start || start.id !== e.pointerId || start.fired) return;
      const dy = e.clientY - start.y;
      if (Math.abs(dy) < kSwipeDistance) return;
      start.fired = true;
      tapKey(dy < 0 ? 'ArrowDown' : 'ArrowUp');
    });
    const end = (e) => {
      if (start && start.id === e.pointerId) start = null;
    };
    stage.addEventListener('pointerup', end);
    stage.addEventListener('pointercancel', end);
  }
}
