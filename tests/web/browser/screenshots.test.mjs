// Every shipped scene, drawn by the browser after a fixed time of game time, looks like the
// desktop's `--screenshot` of it (images.mjs says how close is close enough, and why).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {launch, nativeGame, openPage, requireBuilt, root, serve, siteDir} from './harness.mjs';
import {compare, kTolerance} from './images.mjs';

const kSeconds = 3;
// The same run on both sides: seed, no store, the gate refusing, full-screen ads closing by
// themselves as in a headless run.
const kRun = {seed: '0', gate: 'fail', ads: 'player=0'};
const scenes = readdirSync(join(root, 'assets/scenes'))
                   .filter((f) => f.endsWith('.json'))
                   .map((f) => f.slice(0, -5))
                   .sort();

let server, chromium, out;
before(async () => {
  requireBuilt();
  server = await serve(siteDir);
  chromium = await launch();
  out = process.env.BW_WEB_SHOTS ?? mkdtempSync(join(tmpdir(), 'bw-shots-'));
});
after(async () => {
  await chromium?.close();
  await server?.stop();
  if (!process.env.BW_WEB_SHOTS) rmSync(out, {recursive: true, force: true});
});

function nativeShot(scene, seconds = kSeconds) {
  const file = join(out, `${scene}-native-${seconds}.png`);
  execFileSync(nativeGame, ['play', '--headless', '--scene', scene, '--seconds', String(seconds),
                            '--seed', kRun.seed, '--gate', kRun.gate, '--ads', kRun.ads,
                            '--prefs', ':memory:', '--screenshot', file],
               {stdio: ['ignore', 'ignore', 'inherit']});
  return readFileSync(file);
}

async function browserShot(page, scene) {
  const q = new URLSearchParams({scene, ...kRun, step: '1', seconds: String(kSeconds),
                                 store: 'memory'});
  await page.goto(`${server.url}?${q}`, {waitUntil: 'load'});
  await page.waitForFunction(() => globalThis.bunnyworks?.stopped, {timeout: 30000});
  const shot = Buffer.from(await page.screenshot({type: 'png'}));
  writeFileSync(join(out, `${scene}-browser.png`), shot);
  return shot;
}

for (const scene of scenes)
  test(`${scene} after ${kSeconds} s looks as on the desktop`, async () => {
    const {page, errors} = await openPage(chromium.browser);
    try {
      const shot = await browserShot(page, scene);
      const r = await compare(page, shot, nativeShot(scene));
      assert.ok(!r.error, r.error);
      assert.ok(r.different <= kTolerance.maxDifferentBlocks,
                `${scene}: ${(r.different * 100).toFixed(2)} % of the blocks differ (mean pixel ` +
                    `${r.meanDiff.toFixed(2)}, worst ${r.worst.diff.toFixed(0)} at ` +
                    `${r.worst.x},${r.worst.y}); pictures in ${out} with BW_WEB_SHOTS`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

test('the comparison tells the market from itself half a second later', async () => {
  const {page} = await openPage(chromium.browser);
  try {
    const r = await compare(page, nativeShot('MarketScene'), nativeShot('MarketScene', kSeconds + 0.5));
    assert.ok(r.different > kTolerance.maxDifferentBlocks, JSON.stringify(r));
  } finally {
    await page.close();
  }
});
