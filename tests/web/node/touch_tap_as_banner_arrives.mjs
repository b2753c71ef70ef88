// A child taps the menu's sound switch twice with a finger; the banner comes in between the
// second tap's press and its release. Both taps count, as they do with the mouse: the switch ends
// where it started. (The banner's strip is kept from when it was asked for, so the view stays.)
//   node --no-experimental-fetch touch_tap_as_banner_arrives.mjs SITE_DIR
import assert from 'node:assert/strict';

import {startSiteModule} from './site_module.mjs';

const siteDir = process.argv[2];

// The switch, where the page shows it below the banner's strip (canvas pixels of a 1280x720
// canvas), from the first picture on: the strip is asked for as the menu starts.
const kTaps = {1: [0, 1132.71, 124.992], 10: [2, 1132.71, 124.992], 27: [0, 1143.729, 123.276],
               32: [2, 1143.729, 123.276]};

async function soundOffAfterTaps(id) {
  const {m, lines, code} = await startSiteModule(
      siteDir, 'scene=MainMenu&seed=5&store=memory&step=1&gate=fail&ads=player%3D0');
  assert.equal(code, 0);
  m._bw_resize(1280, 720);
  let bannerAt = -1;
  for (let frame = 0; frame < 80; ++frame) {
    if (kTaps[frame]) m._bw_pointer(kTaps[frame][0], id, kTaps[frame][1], kTaps[frame][2]);
    m._bw_frame(0, 1280, 720);
    if (bannerAt < 0 && lines.some((l) => l.includes('HandleAdLoaded'))) bannerAt = frame;
  }
  assert.ok(bannerAt > 27 && bannerAt < 32, `the banner came at frame ${bannerAt}, not during the tap`);
  return m.UTF8ToString(m._bw_store_dump()).split('\n').find((l) => l.startsWith('SoundOff='));
}

try {
  assert.equal(await soundOffAfterTaps(-1), 'SoundOff=0', 'with the mouse');
  assert.equal(await soundOffAfterTaps(7), 'SoundOff=0', 'with a finger');
  console.log('1 passed, 0 failed');
} catch (error) {
  console.error(`FAIL ${error.message}`);  // not the module's source, which Node would print
  console.log('0 passed, 1 failed');
  process.exit(1);
}
