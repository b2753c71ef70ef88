// Frame time of one scene in the browser beside a floor measured in the same run: a frame is
// the game's step plus painting its draw list; the floor paints as many pictures, unchanged
// (one raster copied to the same places), on the same canvas. The two alternate, frame by
// frame, so that both see the same machine. Every round ends by reading a pixel back, which
// waits for the canvas to finish drawing.
//   bench.html?scene=NAME[&frames=N]   (the game's own parameters apply too: seed, ads)
// The result is `globalThis.benchResult` and one console line.

import {Game} from './game.js';
import {Painter, kFontFamily, kRecordFloats} from './painter.js';
import {Pictures} from './pictures.js';
import {fitCanvas} from './screen.js';

const kWarmFrames = 120;
const kEntryFrames = 3;  // the frames of the scene's entry, reported on their own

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

  const frame = () => {
    game.frame(0, canvas.width, canvas.height);
    const list = game.drawList();
    painter.paint(list.records, list.count, list.text);
    settle();
    return list;
  };
  // The floor: the first sprite's raster copied once for every record of the frame.
  const floorPicture = pictures.raster(pictures.sources.findIndex(Boolean), 128, 128);
  const floor = (list) => {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    for (let i = 0; i < list.count; ++i) {
      const f = list.records.subarray(i * kRecordFloats);
      ctx.drawImage(floorPicture, f[2] || 0, f[3] || 0);
    }
    settle();
  };

  const entry = [];
  for (let i = 0; i < kEntryFrames; ++i) {
    const t0 = performance.now();
    frame();
    entry.push(performance.now() - t0);
  }
  for (let i = 0; i < kWarmFrames; ++i) frame();
  const ours = [], floors = [];
  let items = 0;
  for (let i = 0; i < frames; ++i) {
    const t0 = performance.now();
    const list = frame();
    const t1 = performance.now();
    floor(list);
    const t2 = performance.now();
    ours.push(t1 - t0);
    floors.push(t2 - t1);
    items += list.count;
  }
  const result = {
    scene: q.get('scene') ?? 'MainMenu',
    frames,
    records: Math.round(items / frames),
    frameMs: median(ours),
    floorMs: median(floors),
    ratio: median(ours) / median(floors),
    entryMs: Math.max(...entry),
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
