// The pictures of the scenes that can follow are ready before their first frame: the page
// rasterises them while the scene before plays, so that a child tapping into the next scene
// finds every picture of its first two frames ready (the page counts the sizes it drew without
// a raster), while the first scene of a visit, which nothing came before, draws its pictures
// as they come.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {before, test} from 'node:test';

import {startGame, tapAt, useSite, waitForScene, waitGameTime} from './harness.mjs';

const site = useSite({scripts: true});
before(() => {
  // The market opens once the last factory level is done: its key, set at the start.
  writeFileSync(join(site.scripts, 'market-open.txt'), 'store UnlockMarket 1\n');
});

// Each case: where the game starts, then the buttons a child taps after looking at each scene
// for a while, and the scene each leads to.
const kPlay = {x: 0, y: -0.4}, kFactory = {x: -3, y: -2.6}, kMarket = {x: 3, y: -2.6};
const cases = [
  {name: 'the level selection from the menu, then the first factory', start: 'MainMenu',
   taps: [[kPlay, 'MainSelection'], [kFactory, 'FactoryScene1']]},
  {name: 'the market from the level selection', start: 'MainSelection',
   script: 'scripts/market-open.txt', taps: [[kMarket, 'MarketScene']]},
];

for (const c of cases)
  test(`${c.name}: every picture of their first two frames is ready`, () =>
    site.page({}, async ({page}) => {
      const script = c.script ? `&script=${c.script}` : '';
      await startGame(page, site.url, `scene=${c.start}&seed=1&store=memory${script}`);
      for (const [button, scene] of c.taps) {
        await waitGameTime(page, 1.5);
        await tapAt(page, button.x, button.y);
        await waitForScene(page, scene);
      }
      await page.waitForFunction(() => globalThis.bunnyworks.entries.at(-1).unready.length === 2);
      const [first, ...entered] = await page.evaluate(() => globalThis.bunnyworks.entries);
      // The first scene had nothing before it: its pictures are drawn as they come.
      assert.equal(first.scene, c.start);
      assert.ok(first.unready[0] > 0, JSON.stringify(first));
      assert.deepEqual(entered.map((e) => e.scene), c.taps.map(([, scene]) => scene));
      let made = 0;
      for (const e of entered) {
        assert.ok(e.ahead > made, `nothing prepared for ${e.scene}: ${JSON.stringify(e)}`);
        assert.deepEqual(e.unready, [0, 0], `${e.scene}: ${JSON.stringify(e)}`);
        made = e.ahead;
      }
    }));
