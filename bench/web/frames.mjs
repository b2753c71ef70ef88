#!/usr/bin/env node
// The browser's frame time of the busiest scenes beside its floor, measured in the same run
// (the page `bench.html` says how), in Debian's Chromium, headless:
//   node bench/web/frames.mjs [SCENE...]        (the site from BW_WEB_SITE, build/web/site)
// Prints one line per scene and fails when a frame of a scene's entry takes longer than two
// steady frames of a 60 Hz display (33 ms): more would drop more than one picture.
import {launch, openPage, requireBuilt, serve, siteDir} from '../../tests/web/browser/harness.mjs';

const scenes = process.argv.slice(2).length ? process.argv.slice(2)
                                            : ['MarketScene', 'FinalScene', 'FactoryScene6'];
requireBuilt();
const server = await serve(siteDir);
const chromium = await launch();
let slowEntry = false;
try {
  console.log('scene | draw records | frame ms | floor ms | ratio | slowest entry frame ms (game + paint)');
const kTwoFramesMs = 2000 / 60;
  for (const scene of scenes) {
    const {page} = await openPage(chromium.browser);
    await page.goto(`${server.url}bench.html?scene=${scene}&seed=0&ads=player=0`);
    await page.waitForFunction(() => globalThis.benchResult, {timeout: 120000});
    const r = await page.evaluate(() => globalThis.benchResult);
    await page.close();
    if (r.error) throw new Error(`${scene}: ${r.error}`);
    console.log([scene, r.records, r.frameMs.toFixed(3), r.floorMs.toFixed(3), r.ratio.toFixed(2),
                 `${r.entryMs.toFixed(1)} (${r.entrySplitMs.map((v) => v.toFixed(1)).join(' + ')})`]
                    .join(' | '));
    if (r.entryMs > kTwoFramesMs) slowEntry = true;
  }
} finally {
  await chromium.close();
  await server.stop();
}
process.exit(slowEntry ? 1 : 0);
