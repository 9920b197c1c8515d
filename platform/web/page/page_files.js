// The files the page fetches, with their progress, and what to say when one of them
// does not arrive. A file that failed is fetched again when asked (Start again);
// one that arrived is kept.

// What each file is for, and what its loss means to the reader.
export const kPageFiles = {
  'morva2.js': {role: 'program', loss: 'The magazine cannot start without it.'},
  'morva2.wasm': {role: 'program', loss: 'The magazine cannot start without it.'},
  'MORVA002.DAT': {role: 'data', loss: 'The magazine will stop after the first question with "Can\'t open file!".'},
  'morva2.mod': {role: 'data', loss: 'With music the magazine will stop with "MORVA2.MOD not found!"; without music it runs.'},
  'chiptune3/chiptune3.worklet.js': {role: 'player', loss: 'The magazine will play without music.'},
  'chiptune3/libopenmpt.worklet.js': {role: 'player', loss: 'The magazine will play without music.'},
};

function reasonOf(response) {
  return `the server answered ${response.status}${response.statusText ? ' ' + response.statusText : ''}`;
}

// One sentence for a file that did not arrive: which, why, what it means, what to do.
export function failureSentence(name, reason) {
  const what = kPageFiles[name] ? ` ${kPageFiles[name].loss}` : '';
  return `${name} could not be loaded (${reason}).${what} Put the file back into the page's ` +
         'folder on the server (tools/web.sh --build makes them all), then press Start again ' +
         'or reload the page.';
}

// Fetches a file, telling `onProgress(received, total)` as it comes (total is null when
// the server does not say or sends it compressed). Resolves to {name, bytes} or
// {name, reason}.
async function fetchWithProgress(name, onProgress, priority) {
  let response;
  try {
    response = await fetch(name, {priority, cache: 'no-cache'});
  } catch (e) {
    return {name, reason: `the connection failed: ${e.message}`};
  }
  if (!response.ok) return {name, reason: reasonOf(response)};
  // A compressed answer's length is the packed one; the page's own server says both.
  const unpacked = Number(response.headers.get('X-Unpacked-Length'));
  const length = Number(response.headers.get('Content-Length'));
  const total = unpacked || (response.headers.get('Content-Encoding') || !length ? null : length);
  const chunks = [];
  let received = 0;
  try {
    const reader = response.body.getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      onProgress(received, total);
    }
  } catch (e) {
    return {name, reason: `the download broke off after ${received} bytes: ${e.message}`};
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
  constructor(onProgress) {
    this.onProgress = onProgress; // called with no arguments whenever a figure moves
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
    }, priority).then((result) => {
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
