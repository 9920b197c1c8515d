// The files the page fetches, with their progress, and what to say when one of them
// does not arrive. A file that failed is fetched again when asked (Start again);
// one that arrived is kept. No file is taken whole beyond the most its user can
// use (from the server's stated length when it gives one, else as the bytes come),
// and a download that brings nothing for kStallMs is given up.

const kMiB = 1024 * 1024;
// How long a download may bring no byte before it is given up.
export const kStallMs = 15000;

// What each file is for, what its loss means to the reader, and the most bytes
// the page takes of it: the module as the music kit's own limit, the data file
// far above the 50,993 bytes the magazine's directory reaches.
export const kPageFiles = {
  'morva2.js': {role: 'program', most: 16 * kMiB, loss: 'The magazine cannot start without it.'},
  'morva2.wasm': {role: 'program', most: 64 * kMiB, loss: 'The magazine cannot start without it.'},
  'MORVA002.DAT': {role: 'data', most: 1 * kMiB, loss: 'The magazine will stop after the first question with "Can\'t open file!".'},
  'morva2.mod': {role: 'data', most: 8 * kMiB, loss: 'With music the magazine will stop with "MORVA2.MOD not found!"; without music it runs.'},
  'chiptune3/chiptune3.worklet.js': {role: 'player', most: 16 * kMiB, loss: 'The magazine will play without music.'},
  'chiptune3/libopenmpt.worklet.js': {role: 'player', most: 16 * kMiB, loss: 'The magazine will play without music.'},
};

function reasonOf(response) {
  return `the server answered ${response.status}${response.statusText ? ' ' + response.statusText : ''}`;
}

// What to do about a file that did not arrive, by how it failed: one that is not on
// the server (or is the wrong file) must be put back; one whose download broke off
// or stalled may come at the next try.
function remedy(kind) {
  if (kind === 'link') return 'Check the connection, then press Start again or reload the page.';
  return "Put the file back into the page's folder on the server (tools/web.sh --build makes " +
         'them all), then press Start again or reload the page.';
}

// One sentence for a file that did not arrive: which, why, what it means, what to do.
export function failureSentence(name, reason, kind = 'server') {
  const what = kPageFiles[name] ? ` ${kPageFiles[name].loss}` : '';
  return `${name} could not be loaded (${reason}).${what} ${remedy(kind)}`;
}

function tooLarge(name, bytes, most) {
  return {name, kind: 'large',
          reason: `the server sends ${bytes} bytes or more, more than the ${most} the page takes of it`};
}

// Fetches a file, telling `onProgress(received, total)` as it comes (total is null when
// the server does not say or sends it compressed). Resolves to {name, bytes} or
// {name, reason, kind}: kind 'server' when the server has no such file, 'large' when
// it sends one too large, 'link' when the connection failed, broke off or stalled.
async function fetchWithProgress(name, onProgress, priority, stallMs) {
  const most = kPageFiles[name] ? kPageFiles[name].most : Infinity;
  const abort = new AbortController();
  let stalled = false;
  let timer = null;
  const watch = () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      stalled = true;
      abort.abort();
    }, stallMs);
  };
  const stallReason = () => `no data came for ${Math.round(stallMs / 1000)} s`;
  watch();
  let response;
  try {
    response = await fetch(name, {priority, cache: 'no-cache', signal: abort.signal});
  } catch (e) {
    clearTimeout(timer);
    return {name, kind: 'link', reason: stalled ? `the server did not answer: ${stallReason()}`
                                                : `the connection failed: ${e.message}`};
  }
  if (!response.ok) {
    clearTimeout(timer);
    abort.abort();
    return {name, kind: 'server', reason: reasonOf(response)};
  }
  // A compressed answer's length is the packed one; the page's own server says both.
  const unpacked = Number(response.headers.get('X-Unpacked-Length'));
  const length = Number(response.headers.get('Content-Length'));
  const total = unpacked || (response.headers.get('Content-Encoding') || !length ? null : length);
  if (Math.max(unpacked || 0, length || 0) > most) {
    clearTimeout(timer);
    abort.abort();
    return tooLarge(name, Math.max(unpacked || 0, length || 0), most);
  }
  const chunks = [];
  let received = 0;
  try {
    const reader = response.body.getReader();
    for (;;) {
      watch();
      const {done, value} = await reader.read();
      if (done) break;
      received += value.length;
      if (received > most) {
        abort.abort();
        return tooLarge(name, received, most);
      }
      chunks.push(value);
      onProgress(received, total);
    }
  } catch (e) {
    const why = stalled ? stallReason() : e.message;
    return {name, kind: 'link', reason: `the download broke off after ${received} bytes: ${why}`};
  } finally {
    clearTimeout(timer);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  onProgress(received, received);
  return {name, bytes};
}

export class PageFiles {
  constructor(onProgress, stallMs = kStallMs) {
    this.onProgress = onProgress; // called with no arguments whenever a figure moves
    this.stallMs = stallMs;
    this.results = new Map(); // name: promise of the result
    this.progress = new Map(); // name: {received, total, done}
  }

  // The file, fetched now unless it already arrived (or is on its way).
  get(name, priority = 'auto') {
    const known = this.results.get(name);
    if (known && !(known.settled && known.settled.reason)) return known;
    this.progress.set(name, {received: 0, total: null, done: false});
    const promise = fetchWithProgress(name, (received, total) => {
      this.progress.set(name, {received, total, done: false});
      this.onProgress();
    }, priority, this.stallMs).then((result) => {
      const entry = this.progress.get(name);
      this.progress.set(name, {...entry, done: true, failed: Boolean(result.reason)});
      promise.settled = result;
      this.onProgress();
      return result;
    });
    this.results.set(name, promise);
    return promise;
  }

  // Received and expected bytes of these files (expected where known, else received).
  figures(names) {
    let received = 0;
    let total = 0;
    let known = true;
    for (const name of names) {
      const p = this.progress.get(name);
      if (!p) continue;
      received += p.received;
      if (p.total === null && !p.done) known = false;
      total += p.total === null ? p.received : p.total;
    }
    return {received, total: known ? total : null};
  }
}

export function kilobytes(bytes) {
  return bytes >= 1048576 ? `${(bytes / 1048576).toFixed(1)} MB` : `${Math.ceil(bytes / 1024)} KB`;
}
