// One bot seed's input script, played on the page as touch events (`replay=page`: the page
// dispatches each of the script's presses, moves and fingers on the canvas at its frame, and the
// page's own listeners hand them to the game), reaches the final scene and ends with the same
// stored keys as the native game replaying the same script.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import {before, test} from 'node:test';

import {nativeGame, useSite} from './harness.mjs';

// Seeds whose first four minutes go through the market and the pay-out to the final scene
// (docs/bot.md: seeds are played the same on every run of the same build); seed 5 taps the
// menu's sound switch twice in its first half second.
const kSeeds = (process.env.BW_WEB_SEEDS ?? '1,5').split(',').map(Number);
const kSeconds = 240;

const site = useSite({scripts: true});
before(() => {
  for (const seed of kSeeds)
    execFileSync(nativeGame, ['bot', '--seeds', '1', '--first-seed', String(seed), '--seconds',
                              String(kSeconds), '--out', site.scripts], {stdio: 'ignore'});
});

const isLogLine = (line) => /^[0-9]+\.[0-9]{3} (info|warning|error) /.test(line);

function nativeKeys(seed) {
  const out = execFileSync(nativeGame, [
    'play', '--headless', '--quiet-per-frame', '--scene', 'MainMenu', '--seed', String(seed),
    '--prefs', ':memory:', '--script', join(site.scripts, `seed-${seed}.txt`), '--dump-prefs',
  ], {encoding: 'utf8'});
  return out.split('\n').filter((l) => l && !isLogLine(l)).join('\n');
}

for (const seed of kSeeds)
  test(`bot seed ${seed}, replayed as touches on the page, ends as the native run`, () =>
    site.page({}, async ({page}) => {
      const q = new URLSearchParams({
        scene: 'MainMenu', seed: String(seed), store: 'memory', step: '1', replay: 'page',
        script: `scripts/seed-${seed}.txt`, quiet: '1',
        // As a headless run: the gate refuses, full-screen ads close by themselves.
        gate: 'fail', ads: 'player=0',
      });
      await page.goto(`${site.url}?${q}`, {waitUntil: 'load'});
      await page.waitForFunction(() => globalThis.bunnyworks?.done, {timeout: 120000, polling: 200});
      const {scenes, keys} = await page.evaluate(() => ({
        scenes: globalThis.bunnyworks.scenes,
        keys: globalThis.bunnyworks.storeDump().trimEnd(),
      }));
      assert.ok(scenes.includes('FinalScene'), `the final scene was not reached: ${scenes.join(', ')}`);
      assert.equal(keys, nativeKeys(seed));
    }));
