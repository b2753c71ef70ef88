// After one visit the game starts with no network: the service worker keeps the whole site.
// The site is installable: its manifest names icons that exist.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {launch, openPage, requireBuilt, serve, siteDir, startGame} from './harness.mjs';

let server, chromium;
before(async () => {
  requireBuilt();
  server = await serve(siteDir);
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await server?.stop();
});

test('with the network cut after the first visit, the game still starts', async () => {
  const {page, errors} = await openPage(chromium.browser);
  await startGame(page, server.url, 'seed=0');
  // The worker has cached the site once it is active.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.state;
  });
  const served = server.requests.length;
  await server.stop();        // the host is gone...
  await page.setOfflineMode(true);  // ...and the network with it
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => globalThis.bunnyworks?.frames > 30, {timeout: 20000});
  assert.equal(await page.evaluate(() => globalThis.bunnyworks.sceneName()), 'MainMenu');
  assert.equal(server.requests.length, served);
  assert.deepEqual(errors, []);
  await page.close();
});

test('offline, a scene the first visit never showed has all its pictures', async () => {
  const {page, lines, errors} = await openPage(chromium.browser);
  await page.setOfflineMode(true);
  await startGame(page, server.url, 'scene=MarketScene&seed=0&store=memory');
  assert.deepEqual(lines.filter((l) => /cannot be read|placeholder/.test(l)), []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the manifest names a start page and icons that the site has', async () => {
  const {page} = await openPage(chromium.browser);
  await page.setOfflineMode(true);
  await page.goto(server.url, {waitUntil: 'load'});
  const found = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const icons = await Promise.all(manifest.icons.map(async (i) => (await fetch(i.src)).ok));
    return {name: manifest.name, start: manifest.start_url, icons};
  });
  assert.equal(found.name, 'Bunnyworks');
  assert.equal(found.start, './');
  assert.ok(found.icons.length >= 2 && found.icons.every(Boolean));
  await page.close();
});
