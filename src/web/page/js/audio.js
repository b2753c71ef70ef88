// The game's sounds through Web Audio, synthesised by the game from their definitions. Browsers
// start an audio context suspended until the page is touched: one-shots asked for before the
// first tap are dropped, and a looped sound (the music) starts with the tap.
// A source (a number naming the game's audio source; 0 for one-shots) plays one sound at a time.
// While a full-screen ad holds the game every sound holds where it is (the context is
// suspended), and goes on from there after it.
// The mix follows the desktop's: each sound with headroom, the sum brought back up and through a
// limiter (the browser's compressor, set hard), so many sounds together do not clip.

const kMaxVoices = 64;  // as many as the desktop mixer's channels
const kMixHeadroom = 0.4;  // as frontend/limiter.h
const kMakeUp = 2.0;
// The browser's compressor is not a brick wall (a ratio of at most 20, and a make-up gain of its
// own): set lower than the desktop's ceiling of -1 dB, its peaks stay near -1.5 dB even for a
// sum ten times louder than full scale.
const kThresholdDb = -6;
const kReleaseSeconds = 0.2;
const Op = {play: 1, stop: 2, listenerVolume: 3, pause: 4};

// The end of the mix, into the context's speakers: the make-up gain, then the limiter.
export function mixEnd(context) {
  const makeUp = context.createGain();
  makeUp.gain.value = kMakeUp;
  const limiter = context.createDynamicsCompressor();
  limiter.threshold.value = kThresholdDb;
  limiter.knee.value = 0;
  limiter.ratio.value = 20;
  limiter.attack.value = 0;
  limiter.release.value = kReleaseSeconds;
  makeUp.connect(limiter).connect(context.destination);
  return makeUp;
}

// A sound's share of the mix at `volume` (0 to 1).
export const voiceGain = (volume) => Math.min(Math.max(volume, 0), 1) * kMixHeadroom;

export class SoundPlayer {
  // `samplesOf(sound, rate)`: the sound's mono samples (a Float32Array) at `rate`, or null.
  constructor(samplesOf) {
    this.samplesOf = samplesOf;
    this.context = null;
    this.master = null;
    this.buffers = new Map();  // sound id -> AudioBuffer, or null for a sound without samples
    this.voices = new Map();   // source -> its playing node
    this.oneShots = new Set();
    this.listenerVolume = 1;
    this.waitingLoops = new Map();  // source -> [sound, volume]: loops asked for while locked
    this.unlocked = false;  // the context has run once: a tap allowed it
    this.paused = false;    // the game is held
  }

  // One event of the game's frame: [op, source, sound, volume, loop].
  event([op, source, sound, volume, loop]) {
    if (op === Op.listenerVolume) return this.setListenerVolume(volume);
    if (op === Op.pause) return this.setPaused(volume === 1);
    if (op === Op.stop) {
      this.waitingLoops.delete(source);
      return this.stop(source);
    }
    if (op !== Op.play) return;
    if (this.unlocked) return this.play(source, sound, volume, loop === 1);
    if (source === 0) return;
    if (loop === 1) this.waitingLoops.set(source, [sound, volume]);
    else this.waitingLoops.delete(source);
  }

  // Called from the first tap or click: only a user gesture may start the context.
  unlock() {
    if (!this.context) {
      const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.master = this.context.createGain();
      this.master.gain.value = this.listenerVolume;
      this.master.connect(mixEnd(this.context));
    }
    if (this.unlocked && this.paused) return;  // it goes on when the game does
    // A context made in the gesture may run at once; one made before resumes now.
    if (this.running) this.startWaitingLoops();
    else this.context.resume().then(() => this.startWaitingLoops(), () => {});
  }

  startWaitingLoops() {
    this.unlocked = true;
    // A tap that came while the game is held (an ad's close button) lets sound start held.
    if (this.paused) this.context.suspend().catch(() => {});
    for (const [source, [sound, volume]] of this.waitingLoops) this.play(source, sound, volume, true);
    this.waitingLoops.clear();
  }

  get running() {
    return this.context?.state === 'running';
  }

  buffer(sound) {
    if (this.buffers.has(sound)) return this.buffers.get(sound);
    const rate = this.context.sampleRate;
    const samples = this.samplesOf(sound, rate);
    let buffer = null;
    if (samples && samples.length > 0) {
      buffer = this.context.createBuffer(1, samples.length, rate);
      buffer.copyToChannel(samples, 0);
    }
    this.buffers.set(sound, buffer);
    return buffer;
  }

  play(source, sound, volume, loop) {
    if (!this.unlocked) return;
    if (source !== 0) this.stop(source);
    if (this.voices.size + this.oneShots.size >= kMaxVoices) return;  // every channel busy
    const buffer = this.buffer(sound);
    if (!buffer) return;
    const node = this.context.createBufferSource();
    node.buffer = buffer;
    node.loop = loop;
    const gain = this.context.createGain();
    gain.gain.value = voiceGain(volume);
    node.connect(gain).connect(this.master);
    const forget = () => {
      if (source === 0) this.oneShots.delete(node);
      else if (this.voices.get(source) === node) this.voices.delete(source);
    };
    node.onended = forget;
    if (source === 0) this.oneShots.add(node);
    else this.voices.set(source, node);
    node.start();
  }

  stop(source) {
    const node = this.voices.get(source);
    if (!node) return;
    this.voices.delete(source);
    node.onended = null;
    node.stop();
  }

  setListenerVolume(volume) {
    this.listenerVolume = Math.min(Math.max(volume, 0), 1);
    if (this.master) this.master.gain.value = this.listenerVolume;
  }

  // Sounds started while held start held: the suspended context's time stands still.
  setPaused(paused) {
    this.paused = paused;
    if (!this.unlocked) return;
    if (paused) this.context.suspend().catch(() => {});
    else this.context.resume().catch(() => {});
  }

  // A hidden page goes quiet; the next tap sounds it again.
  suspend() {
    if (this.running) this.context.suspend().catch(() => {});
  }
}
