// The page: loads the game, runs its frames from the browser's animation frames, paints them,
// plays their sounds, keeps the store in IndexedDB and hands the canvas's input to the game.

import {Game, Flag} from './game.js';
import {InputBridge} from './input.js';
import {Painter, kFontFamily} from './painter.js';
import {Pictures} from './pictures.js';
import {PageError, pageOptions} from './options.js';
import {SoundPlayer} from './audio.js';
import {StoreSync} from './store_sync.js';
import {ScriptReplay} from './replay.js';
import {enterFullScreenOnce, fitCanvas} from './screen.js';

const status = document.getElementById('status');
const canvas = document.getElementById('game');
// What of an animation frame may go to preparing the next scenes' pictures, from its start.
const kAheadMs = 6;

async function loadFont() {
  const face = new FontFace(kFontFamily, 'url(fonts/DejaVuSans.ttf)');
  try {
    document.fonts.add(await face.load());
  } catch (error) {
    console.warn(`no text: fonts/DejaVuSans.ttf cannot be loaded (${error})`);
  }
}

async function main() {
  const options = await pageOptions(location);
  const [game] = await Promise.all([Game.load(), loadFont()]);
  const store = options.memoryStore ? null : new StoreSync(game);
  if (store) await store.open();

  fitCanvas(canvas);
  const code = game.start(location.search.slice(1), options.scriptText);
  if (code !== 0) throw new PageError(`the game did not start (code ${code}): see the console`);

  const pictures = new Pictures();
  await pictures.load(game.sprites());
  const painter = new Painter(canvas, pictures);
  const sound = new SoundPlayer((id, rate) => game.soundSamples(id, rate));
  const onGesture = (event) => {
    sound.unlock();
    if (event.type === 'touchend') enterFullScreenOnce();
  };
  new InputBridge(canvas, game, onGesture);  // kept by its listeners
  const replay = options.replay ? new ScriptReplay(game, canvas) : null;
  game.resize(canvas.width, canvas.height);  // the replay's first input is placed for it

  const page = {
    game, store, sound, done: false, frames: 0, flags: 0,
    scenes: [],  // in fixed-step mode: the scenes entered, in order
    // Each scene entry's first two pictures: the sizes drawn that had no raster yet, and the
    // pictures rasterised ahead until then.
    entries: [],
    // For tests and developers at the console.
    pictures,
    storeDump: () => game.storeDump(),
    sceneName: () => game.sceneName(),
    // Where the game's 1280x720 design screen shows, in CSS pixels of the page.
    view: () => {
      const f = game.drawList().records;
      const r = canvas.getBoundingClientRect(), k = r.width / canvas.width;
      return {x: r.left + f[1] * k, y: r.top + f[2] * k, width: f[3] * k, height: f[4] * k};
    },
  };
  globalThis.bunnyworks = page;

  const afterFrame = (flags) => {
    page.flags = flags;
    page.frames += 1;
    for (const e of game.soundEvents()) sound.event(e);
    if (flags & Flag.storeChanged) store?.push();
    if (flags & Flag.scriptDone && !page.done) {
      page.done = true;
      console.log(`script done at frame ${game.frameNumber()} in ${game.sceneName()}`);
    }
  };
  const paint = () => {
    const list = game.drawList();
    const unready = pictures.stats.unready;
    painter.paint(list.records, list.count, list.text);
    canvas.style.cursor = page.flags & Flag.cursorVisible ? 'default' : 'none';
    const scene = game.sceneName(), last = page.entries.at(-1);
    if (scene !== last?.scene) page.entries.push({scene, unready: [], ahead: pictures.stats.ahead});
    const entry = page.entries.at(-1);
    if (entry.unready.length < 2) entry.unready.push(pictures.stats.unready - unready);
  };

  // Real time: one call per animation frame, the engine catching up as the desktop does.
  // Fixed step: as many frames as fit in a few milliseconds, only the last one painted.
  const fixedStep = new URLSearchParams(location.search).get('step') === '1';
  status.textContent = '';
  // As a headless run ends: after at least one frame, at `seconds` of frames (held ones too), in fixed
  // steps with a script not before the script has played (then at once without `seconds`).
  const scripted = fixedStep && options.scriptText !== '';
  const timeUp = () => game.platformTime() + 1e-9 >= options.seconds;
  const over = () => page.frames > 0 &&
      (scripted ? page.done && (options.seconds === Infinity || timeUp()) : timeUp());
  const tick = (now) => {
    requestAnimationFrame(tick);
    if (store?.pulling) return;  // another page's keys are coming in first
    if (fitCanvas(canvas) && over()) return paint();
    if (over()) {
      page.stopped = true;
      return;
    }
    const start = performance.now();
    if (!fixedStep) {
      afterFrame(game.frame(now, canvas.width, canvas.height));
      paint();
      painter.prepareNext(game, start + kAheadMs);
      return;
    }
    const until = start + 12;
    do {
      replay?.sendNextFrame();
      afterFrame(game.frame(now, canvas.width, canvas.height));
      const scene = game.sceneName();
      if (scene !== page.scenes.at(-1)) page.scenes.push(scene);
    } while (!over() && performance.now() < until && !store?.pulling);
    paint();
    painter.prepareNext(game, performance.now() + kAheadMs);
  };
  requestAnimationFrame(tick);

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      store?.push();
      sound.suspend();
    }
  });
  addEventListener('pagehide', () => store?.push());
  if ('serviceWorker' in navigator && isSecureContext)
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`no offline start: ${e}`));
}

main().catch((error) => {
  status.textContent = error instanceof PageError ? error.message : `The game cannot start.\n${error}`;
  console.error(`page: ${error?.stack ?? error}`);
});
