// Every shipped scene, drawn by the browser after a fixed time of game time, looks like the
// desktop's `--screenshot` of it (images.mjs says how close is close enough, and why); so do the
// final scene bitten by a child (sprite masks), the veil of a scene change, a button's sparkles
// (particles), the parental gate and a full-screen ad.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {nativeGame, root, useSite} from './harness.mjs';
import {compare, kTolerance} from './images.mjs';

const kSeconds = 3;
// The same run on both sides: seed, no store, the gate refusing, full-screen ads closing by
// themselves as in a headless run.
const kRun = {seed: '0', gate: 'fail', ads: 'player=0'};
const scenes = readdirSync(join(root, 'assets/scenes'))
                   .filter((f) => f.endsWith('.json'))
                   .map((f) => f.slice(0, -5))
                   .sort();
const cases = scenes.map((scene) => ({name: `${scene} after ${kSeconds} s`, scene, ...kRun}));
// Played by input scripts, as taps of a finger on the page (replay=page).
cases.push(
    {name: 'the final scene bitten four times', scene: 'FinalScene', ...kRun, seconds: 3.5,
     script: 'wait 1\ntap -1.2 -0.6\nwait 0.3\ntap -1.5 -0.9\nwait 0.3\ntap -1.0 -1.2\n' +
             'wait 0.3\ntap 1.0 -0.8\nwait 0.5\n'},
    {name: 'the parental gate before the privacy page', scene: 'MainMenu', ...kRun, gate: 'ask',
     seconds: 2.5, script: 'wait 1.5\ntap 3 -3.6\nwait 0.5\n'},
    // The level selection a moment after it loaded, under the veil that clears over 0.35 s.
    {name: 'the fade into the level selection', scene: 'MainMenu', ...kRun, seconds: 1.62,
     script: 'wait 1.5\ntap 0 -0.4\n'},
    {name: 'the sparkles of a pressed button', scene: 'MainSelection', ...kRun, seconds: 1,
     script: 'wait 1\npress -3 -2.6\nwait 0.2\n'},
    // The ad comes up as the first factory opens, at 3.7 s; its close button comes after 2 s of
    // real time, which a one-picture screenshot never reaches: compared before that.
    {name: 'a full-screen ad over the first factory', scene: 'MainMenu', ...kRun, ads: 'player=1',
     seconds: 4.5, script: 'wait 1.5\ntap 0 -0.4\nwait 2\ntap -3 -2.6\nwait 0.8\n'});

// The input scripts and the pictures compared; BW_WEB_SHOTS=DIR keeps them.
const site = useSite({scripts: process.env.BW_WEB_SHOTS ?? true});

const slug = (name) => name.replace(/[^A-Za-z0-9]+/g, '-');

function nativeShot(c, seconds = c.seconds ?? kSeconds) {
  const file = join(site.scripts, `${slug(c.name)}-native-${seconds}.png`);
  const script = c.script ? ['--script', join(site.scripts, `${slug(c.name)}.txt`)] : [];
  execFileSync(nativeGame, ['play', '--headless', '--scene', c.scene, '--seconds', String(seconds),
                            '--seed', c.seed, '--gate', c.gate, '--ads', c.ads, ...script,
                            '--prefs', ':memory:', '--screenshot', file],
               {stdio: ['ignore', 'ignore', 'inherit']});
  return readFileSync(file);
}

async function browserShot(page, c) {
  const q = new URLSearchParams({scene: c.scene, seed: c.seed, gate: c.gate, ads: c.ads, step: '1',
                                 seconds: String(c.seconds ?? kSeconds), store: 'memory'});
  if (c.script) {
    q.set('script', `scripts/${slug(c.name)}.txt`);
    q.set('replay', 'page');
  }
  await page.goto(`${site.url}?${q}`, {waitUntil: 'load'});
  await page.waitForFunction(() => globalThis.bunnyworks?.stopped, {timeout: 30000});
  const shot = Buffer.from(await page.screenshot({type: 'png'}));
  writeFileSync(join(site.scripts, `${slug(c.name)}-browser.png`), shot);
  return shot;
}

for (const c of cases)
  test(`${c.name} looks as on the desktop`, () => {
    if (c.script) writeFileSync(join(site.scripts, `${slug(c.name)}.txt`), c.script);
    return site.page({}, async ({page}) => {
      const shot = await browserShot(page, c);
      const r = await compare(page, shot, nativeShot(c));
      assert.ok(!r.error, r.error);
      assert.ok(r.different <= kTolerance.maxDifferentBlocks,
                `${c.name}: ${(r.different * 100).toFixed(2)} % of the blocks differ (mean pixel ` +
                    `${r.meanDiff.toFixed(2)}, worst ${r.worst.diff.toFixed(0)} at ` +
                    `${r.worst.x},${r.worst.y}); pictures in ${site.scripts} with BW_WEB_SHOTS`);
    });
  });

test('the comparison tells the market from itself half a second later', () =>
  site.page({}, async ({page}) => {
    const market = cases.find((c) => c.scene === 'MarketScene' && !c.script);
    const r = await compare(page, nativeShot(market), nativeShot(market, kSeconds + 0.5));
    assert.ok(r.different > kTolerance.maxDifferentBlocks, JSON.stringify(r));
  }));
