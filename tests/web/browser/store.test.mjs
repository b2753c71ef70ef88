// The child's progress in the browser's storage: it survives a reload and a browser killed
// after the write that followed the set, and two pages on one store keep each other's keys.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {launch, openPage, startGame, storeDump, tapAt, useSite, waitForScene, waitGameTime,
        withBrowser} from './harness.mjs';

const kSoundButton = [-7.6, 4.1];  // turns the sound off: sounds=0
const kPlayButton = [0, -0.4];     // into the level selection, which opens level 1: b-1=1

// Each test has browsers of its own: the store is the profile's.
const site = useSite();

const keys = async (page) => (await storeDump(page)).trimEnd().split('\n');

// Waits until a finished write to IndexedDB holds `line` (key=value): only then is it durable.
async function waitDurable(page, line) {
  await page.waitForFunction((l) => globalThis.bunnyworks.store.durable.split('\n').includes(l),
                             {timeout: 30000}, line);
}

async function menu(browser) {
  const opened = await openPage(browser);
  await startGame(opened.page, site.url, 'seed=0');
  await waitGameTime(opened.page, 1.5);  // the menu comes in
  return opened;
}

// A tap on a page brought to the front, once it runs frames again (an older Chromium resumes a
// tab that was behind another a little later).
async function tapInFront(page, button) {
  await page.bringToFront();
  await waitGameTime(page, 0.5);
  await tapAt(page, ...button);
}

test('a reload keeps the progress', () => withBrowser({}, async (browser) => {
  const {page, errors} = await menu(browser);
  await tapAt(page, ...kSoundButton);
  await waitDurable(page, 'sounds=0');
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => globalThis.bunnyworks?.frames > 2);
  assert.ok((await keys(page)).includes('sounds=0'), (await keys(page)).join(' '));
  assert.deepEqual(errors, []);
}));

test('a browser killed right after the durable write keeps the set', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'bw-profile-'));
  try {
    const first = await launch({profile});
    const {page} = await menu(first.browser);
    await tapAt(page, ...kSoundButton);
    await waitDurable(page, 'sounds=0');
    first.browser.process().kill('SIGKILL');  // no page hide, no unload, no flush
    await new Promise((ok) => first.browser.process().once('exit', ok));

    await withBrowser({profile}, async (browser) => {
      const {page: again, errors} = await openPage(browser);
      await startGame(again, site.url, 'seed=0');
      assert.ok((await keys(again)).includes('sounds=0'), (await keys(again)).join(' '));
      assert.deepEqual(errors, []);
    });
  } finally {
    rmSync(profile, {recursive: true, force: true});
  }
});

test('two pages on one store overwrite none of each other\'s keys', () =>
  withBrowser({}, async (browser) => {
    const a = await menu(browser);
    const b = await menu(browser);
    await tapInFront(a.page, kSoundButton);
    await waitDurable(a.page, 'sounds=0');
    await tapInFront(b.page, kPlayButton);
    await waitForScene(b.page, 'MainSelection');
    await waitDurable(b.page, 'b-1=1');

    const c = await openPage(browser);
    await startGame(c.page, site.url, 'seed=0');
    const all = await keys(c.page);
    assert.ok(all.includes('sounds=0') && all.includes('b-1=1'), all.join(' '));
    for (const p of [a, b, c]) assert.deepEqual(p.errors, []);
  }));
