// Frame time of one scene in the browser beside a floor measured in the same run: a frame is
// the game's step plus painting its draw list; the floor paints the same list again, unchanged,
// on the same canvas. The two alternate, ten frames at a time, so that both see the same
// machine. Every frame ends by reading a pixel back, which waits for the canvas to finish.
//   bench.html?scene=NAME[&frames=N]   (the game's own parameters apply too: seed, ads)
// The result is `globalThis.benchResult` and one console line.

import {Game} from './game.js';
import {Painter, kFontFamily} from './painter.js';
import {Pictures} from './pictures.js';
import {fitCanvas} from './screen.js';

const kWarmFrames = 120;
const kEntryFrames = 3;  // the frames of the scene's entry, reported on their own
const kPerRound = 10;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function run() {
  const q = new URLSearchParams(location.search);
  const frames = Number(q.get('frames') ?? 600);
  const canvas = document.getElementById('game');
  const face = new FontFace(kFontFamily, 'url(fonts/DejaVuSans.ttf)');
  document.fonts.add(await face.load());
  const game = await Game.load();
  fitCanvas(canvas);
  const query = `${location.search.slice(1)}&step=1&store=memory`;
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

  const entry = [];
  for (let i = 0; i < kEntryFrames; ++i) frame(entry);
  for (let i = 0; i < kWarmFrames; ++i) frame();
  const ours = [], floors = [];
  let items = 0;
  for (let i = 0; i < frames / kPerRound; ++i) {
    const [t, list] = round(frame);
    ours.push(t);
    floors.push(round(floor)[0]);
    items += list.count;
  }
  const total = entry.map(([g, p]) => g + p);
  const result = {
    scene: q.get('scene') ?? 'MainMenu',
    frames,
    records: Math.round(items / ours.length),
    frameMs: median(ours),
    floorMs: median(floors),
    ratio: median(ours) / median(floors),
    entryMs: Math.max(...total),
    // The slowest entry frame's game step and painting.
    entrySplitMs: entry[total.indexOf(Math.max(...total))],
  };
  globalThis.benchResult = result;
  console.log(`bench ${JSON.stringify(result)}`);
  document.getElementById('status').textContent =
      `${result.scene}: ${result.frameMs.toFixed(3)} ms a frame, floor ${result.floorMs.toFixed(3)} ms,` +
      ` ratio ${result.ratio.toFixed(2)}`;
}

run().catch((e) => {
  console.error(`bench: ${e?.stack ?? e}`);
  globalThis.benchResult = {error: String(e)};
});
