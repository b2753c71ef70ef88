#!/usr/bin/env node
// The browser's frame time of the busiest scenes beside its floor, and each one's entry from the
// scene before it on the road, measured in the same run (the page `bench.html` says how), in
// Debian's Chromium, headless:
//   node bench/web/frames.mjs [SCENE:FROM...]   (the site from BW_WEB_SITE, build/web/site)
// Each scene is measured four times, each in a browser of its own with an empty profile (a
// first-ever visit: no cached module, no compiled code) and then again in the same browser,
// with the next scenes' pictures prepared ahead as the page does, and without.
// Prints one line per scene and fails when a frame of a scene's entry takes longer than two
// frames of a 60 Hz display (33 ms): more would drop more than one picture. The goal for an
// entry's first two frames is at most twice the same scene's steady frame.
import {launch, openPage, requireBuilt, serve, siteDir} from '../../tests/web/browser/harness.mjs';

const kTwoFramesMs = 2000 / 60;
const kEntryGoal = 2;
const cases = (process.argv.slice(2).length ? process.argv.slice(2)
                                            : ['MarketScene:MainSelection', 'FinalScene:PayOutScene',
                                               'FactoryScene6:FactoryScene5',
                                               'PayOutScene:MarketScene'])
                  .map((c) => c.split(':'));
requireBuilt();
const server = await serve(siteDir);

async function measure(browser, scene, from, ahead) {
  const {page} = await openPage(browser);
  await page.goto(`${server.url}bench.html?scene=${scene}&from=${from}&ahead=${ahead ? 1 : 0}` +
                  '&seed=0&ads=player=0');
  await page.waitForFunction(() => globalThis.benchResult, {timeout: 120000});
  const r = await page.evaluate(() => globalThis.benchResult);
  await page.close();
  if (r.error) throw new Error(`${scene}: ${r.error}`);
  return r;
}

// A first-ever visit in a fresh browser, then a second visit in it.
async function visits(scene, from, ahead) {
  const chromium = await launch();
  try {
    return [await measure(chromium.browser, scene, from, ahead),
            await measure(chromium.browser, scene, from, ahead)];
  } finally {
    await chromium.close();
  }
}

const ms = (v) => v.toFixed(1);
const entry = (r) => `${r.entryMs.map(ms).join(', ')} (${r.entryRatio.toFixed(1)}x)`;
let slowEntry = false, overGoal = false;
try {
  console.log('scene | from | records | frame ms | floor ms | ratio | entry ms, first-ever visit ' +
              '(x frame) | again | without preparing ahead: first-ever | again | slowest frame ' +
              'before, preparing ahead: first-ever, again (without)');
  for (const [scene, from] of cases) {
    const [first, again] = await visits(scene, from, true);
    const [bare, bareAgain] = await visits(scene, from, false);
    console.log([scene, from, again.records, again.frameMs.toFixed(3), again.floorMs.toFixed(3),
                 again.ratio.toFixed(2), entry(first), entry(again), entry(bare), entry(bareAgain),
                 `${ms(first.beforeMs)}, ${ms(again.beforeMs)} (${ms(bare.beforeMs)}, ` +
                     `${ms(bareAgain.beforeMs)})`]
                    .join(' | '));
    for (const r of [first, again]) {
      if (Math.max(...r.entryMs) > kTwoFramesMs) slowEntry = true;
      if (r.entryRatio > kEntryGoal) overGoal = true;
    }
  }
} finally {
  await server.stop();
}
console.log(`entry goal (first two frames at most ${kEntryGoal}x the steady frame): ` +
            (overGoal ? 'not met' : 'met'));
process.exit(slowEntry ? 1 : 0);
