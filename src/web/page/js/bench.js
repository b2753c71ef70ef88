// Frame time of one scene in the browser beside a floor measured in the same run: a frame is
// the game's step plus painting its draw list; the floor paints the same list again, unchanged,
// on the same canvas. The two alternate, ten frames at a time, so that both see the same
// machine. Every frame ends by reading a pixel back, which waits for the canvas to finish.
// Before that, the scene's entry as a child meets it: the scene before it (`from`) plays for a
// while, one frame per animation frame, preparing the next scenes' pictures as the page does
// (unless `ahead=0`), then the scene is asked for and its first two frames are timed.
//   bench.html?scene=NAME&from=SCENE[&ahead=0][&frames=N]   (the game's parameters apply too:
//   seed, ads)
// The result is `globalThis.benchResult` and one console line.

import {Game} from './game.js';
import {Painter, kFontFamily} from './painter.js';
import {Pictures} from './pictures.js';
import {fitCanvas} from './screen.js';

const kBeforeFrames = 90;  // the scene before, at least, and until its preparation is done
const kEntryFrames = 2;
const kAheadMs = 6;        // as the page gives it
const kWarmFrames = 120;
const kPerRound = 10;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const animationFrame = () => new Promise((ok) => requestAnimationFrame(ok));

async function run() {
  const q = new URLSearchParams(location.search);
  const frames = Number(q.get('frames') ?? 600);
  const scene = q.get('scene') ?? 'MainMenu';
  const ahead = q.get('ahead') !== '0';
  const canvas = document.getElementById('game');
  const face = new FontFace(kFontFamily, 'url(fonts/DejaVuSans.ttf)');
  document.fonts.add(await face.load());
  const game = await Game.load();
  fitCanvas(canvas);
  q.set('scene', q.get('from') ?? scene);
  const query = `${q}&step=1&store=memory`;
  if (game.start(query, '') !== 0) throw new Error('the game did not start');
  const pictures = new Pictures();
  await pictures.load(game.sprites());
  const painter = new Painter(canvas, pictures);
  const ctx = canvas.getContext('2d');
  const settle = () => ctx.getImageData(0, 0, 1, 1);

  // One game frame, painted; `split` gets the game's and the painting's milliseconds.
  const frame = (split) => {
    const t0 = performance.now();
    game.frame(0, canvas.width, canvas.height);
    const t1 = performance.now();
    const list = game.drawList();
    painter.paint(list.records, list.count, list.text);
    settle();
    if (split) split.push([t1 - t0, performance.now() - t1]);
    return list;
  };
  // The floor: the same draw list painted again, unchanged: the same pictures, from the same
  // rasters, on the same canvas, without the game's step or anything new to rasterise.
  const floor = () => {
    const list = game.drawList();
    painter.paint(list.records, list.count, list.text);
    settle();
    return list;
  };
  // Rounds of a few frames: the browser's clock counts in tenths of a millisecond.
  const round = (work) => {
    const t0 = performance.now();
    let list;
    for (let k = 0; k < kPerRound; ++k) list = work();
    return [(performance.now() - t0) / kPerRound, list];
  };

  // The scene before, as the page plays it; its preparation is done when a few frames in a row
  // learnt and prepared nothing more. Its slowest animation frame's work is kept: learning a
  // scene ahead is one piece of work.
  let beforeMs = 0;
  for (let i = 0, idle = 0; i < kBeforeFrames || (ahead && idle < 3 && i < 10 * kBeforeFrames);
       ++i) {
    await animationFrame();
    const start = performance.now();
    frame();
    if (ahead) {
      const made = pictures.stats.ahead;
      painter.prepareNext(game, start + kAheadMs);
      const left = pictures.ahead.length + painter.textsAhead.length;
      idle = pictures.stats.ahead === made && !left ? idle + 1 : 0;
    }
    // Its own entry's two frames left out.
    if (i >= kEntryFrames) beforeMs = Math.max(beforeMs, performance.now() - start);
  }
  if (!game.requestScene(scene)) throw new Error(`no scene ${scene}`);
  await animationFrame();
  // The entry's first two frames as the page runs them: the frame, then its share of preparing.
  const entry = [];
  for (let i = 0; i < kEntryFrames; ++i) {
    const start = performance.now();
    frame(entry);
    if (ahead) painter.prepareNext(game, start + kAheadMs);
    entry[i].push(performance.now() - start - entry[i][0] - entry[i][1]);
  }
  if (game.sceneName() !== scene) throw new Error(`${scene} did not load`);
  for (let i = 0; i < kWarmFrames; ++i) frame();
  const ours = [], floors = [];
  let items = 0;
  for (let i = 0; i < frames / kPerRound; ++i) {
    const [t, list] = round(frame);
    ours.push(t);
    floors.push(round(floor)[0]);
    items += list.count;
  }
  const total = entry.map(([g, p, a]) => g + p + a);
  const result = {
    scene,
    from: q.get('scene'),
    ahead,
    preparedAhead: pictures.stats.ahead,
    frames,
    records: Math.round(items / ours.length),
    frameMs: median(ours),
    floorMs: median(floors),
    ratio: median(ours) / median(floors),
    // The entry's first two frames, and each one's game step, painting and preparing.
    entryMs: total,
    entrySplitMs: entry,
    entryRatio: Math.max(...total) / median(ours),
    beforeMs,
  };
  globalThis.benchResult = result;
  console.log(`bench ${JSON.stringify(result)}`);
  document.getElementById('status').textContent =
      `${result.scene}: ${result.frameMs.toFixed(3)} ms a frame, floor ${result.floorMs.toFixed(3)} ms,` +
      ` ratio ${result.ratio.toFixed(2)}, entry ${total.map((t) => t.toFixed(1)).join(', ')} ms`;
}

run().catch((e) => {
  console.error(`bench: ${e?.stack ?? e}`);
  globalThis.benchResult = {error: String(e)};
});
