// After one visit the game starts with no network: the service worker keeps the whole site.
// The site is installable: its manifest names icons that exist.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {root, serve, siteDir, startGame, useSite} from './harness.mjs';

const site = useSite();

test('with the network cut after the first visit, the game still starts', () =>
  site.page({}, async ({page}) => {
    await startGame(page, site.url, 'seed=0');
    // The worker has cached the site once it is active.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state;
    });
    const served = site.server.requests.length;
    await site.server.stop();         // the host is gone...
    await page.setOfflineMode(true);  // ...and the network with it
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => globalThis.bunnyworks?.frames > 30, {timeout: 20000});
    assert.equal(await page.evaluate(() => globalThis.bunnyworks.sceneName()), 'MainMenu');
    assert.equal(site.server.requests.length, served);
  }));

test('offline, a scene the first visit never showed has all its pictures', () =>
  site.page({}, async ({page, lines}) => {
    await page.setOfflineMode(true);
    await startGame(page, site.url, 'scene=MarketScene&seed=0&store=memory');
    assert.deepEqual(lines.filter((l) => /cannot be read|placeholder/.test(l)), []);
  }));

test('the manifest names a start page and icons that the site has', () =>
  site.page({}, async ({page}) => {
    await page.setOfflineMode(true);
    await page.goto(site.url, {waitUntil: 'load'});
    const found = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      const icons = await Promise.all(manifest.icons.map(async (i) => (await fetch(i.src)).ok));
      return {name: manifest.name, start: manifest.start_url, icons};
    });
    assert.equal(found.name, 'Bunnyworks');
    assert.equal(found.start, './');
    assert.ok(found.icons.length >= 2 && found.icons.every(Boolean));
  }));

test('a new build of the site replaces the kept one', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'bw-site-'));
  cpSync(siteDir, copy, {recursive: true});
  const host = await serve(copy);
  try {
    await site.page({}, async ({page}) => {
      await startGame(page, host.url, 'seed=0&store=memory');
      await page.evaluate(() => navigator.serviceWorker.ready);
      appendFileSync(join(copy, 'page.css'), '/* build 2 */\n');
      execFileSync(process.execPath, [join(root, 'src/web/page/tools/site-list.mjs'), copy],
                   {stdio: 'ignore'});
      const css = () => page.evaluate(async () => (await fetch('page.css')).text());
      assert.ok(!(await css()).includes('build 2'));
      // A visit finds the new worker; it keeps the new site whole, then takes over.
      await page.reload({waitUntil: 'load'});
      await page.waitForFunction(async () => (await fetch('page.css')).text().then(
                                     (t) => t.includes('build 2')), {timeout: 20000, polling: 250});
    });
  } finally {
    await host.stop();
    rmSync(copy, {recursive: true, force: true});
  }
});
