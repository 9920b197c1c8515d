// The music's way out of the page: an audio context at the rate the sound set-up
// chose, the module player in an audio worklet, and the 8-bit stage of the chosen
// device. The player's files are fetched once music is asked for (see
// morva2_page.js): by the time the rate is chosen they are often there; if not,
// loading the module waits for them, and the page says so.

// How long the player may take to start and to take the module once its files are here.
const kPlayerTimeoutMs = 10000;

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

export class MusicOutput {
  // playerFiles(): a promise of '' once the player's files are here, else why not;
  // onWaiting(waiting): the page shows (true) or stops showing that it waits for them.
  constructor(state, playerFiles, onWaiting) {
    this.state = state;
    this.playerFiles = playerFiles;
    this.onWaiting = onWaiting;
    this.context = null;
    this.player = null;
    this.input = null;
    this.analyser = null;
    this.master = null;
    this.muted = false;
  }

  // Muted, the music plays on unheard (level() still measures it).
  mute(muted) {
    this.muted = muted;
    if (this.master) this.master.gain.value = muted ? 0 : 1;
    this.state.audio.muted = muted;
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
    // Mono devices hear both channels mixed into one.
    this.input = new GainNode(ctx, {channelCount: channels, channelCountMode: 'explicit',
                                    channelInterpretation: 'speakers'});
    const dac = new WaveShaperNode(ctx, {curve: staircase(levels), oversample: 'none'});
    this.analyser = new AnalyserNode(ctx, {fftSize: 2048});
    this.master = new GainNode(ctx, {gain: this.muted ? 0 : 1});
    this.input.connect(dac).connect(this.analyser).connect(this.master).connect(ctx.destination);
    Object.assign(this.state.audio, {open: true, rate: ctx.sampleRate, channels, levels});
    return '';
  }

  // The player in the worklet, once its files are here; '' when it started, else why not.
  async startPlayer() {
    let arrived = false;
    const files = this.playerFiles().then((reason) => {
      arrived = true;
      return reason;
    });
    await Promise.resolve();
    if (!arrived) this.onWaiting(true);
    const missing = await files;
    this.onWaiting(false);
    if (missing !== '') return missing;
    let Player;
    try {
      ({ChiptuneJsPlayer: Player} = await import('./chiptune3/chiptune3.js'));
    } catch (e) {
      return `the player did not load (chiptune3/chiptune3.js: ${e.message})`;
    }
    this.player = new Player({context: this.context, repeatCount: -1});
    const ready = new Promise((resolve) => {
      this.player.onInitialized(() => resolve(''));
      this.player.onError((e) => resolve(`the player failed (${e.type})`));
    });
    this.player.onProgress((p) => {
      this.state.audio.rawPosition = p.pos;
      if (this.state.audio.playing) this.state.audio.position = p.pos;
    });
    this.player.gain.gain.value = 0; // silent until the music starts
    this.player.gain.connect(this.input);
    return withTimeout(ready, kPlayerTimeoutMs, 'the player did not start');
  }

  async load(buffer) {
    const started = await this.startPlayer();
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
    this.state.audio.positionAtStop = this.state.audio.rawPosition;
  }

  free() {
    if (this.player) this.player.stop();
    // Once the context is closed its audio thread is gone: nothing more is reported.
    if (this.context) this.context.close().then(() => { this.state.audio.closed = true; });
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
