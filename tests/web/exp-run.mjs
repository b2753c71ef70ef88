import {launch, openPage, serve, siteDir} from './browser/harness.mjs';
const server = await serve(siteDir);
const c = await launch();
for (const [scene, from] of [['FinalScene', 'PayOutScene'], ['MarketScene', 'MainSelection'], ['PayOutScene', 'MarketScene'], ['FactoryScene6', 'FactoryScene5']]) {
  const {page} = await openPage(c.browser);
  await page.goto(`${server.url}bench.html?scene=${scene}&from=${from}&seed=0&ads=player=0&frames=100`);
  await page.waitForFunction(() => globalThis.benchResult, {timeout: 120000});
  const r = await page.evaluate(() => globalThis.benchResult);
  console.log(scene, JSON.stringify(r.entrySplitMs), JSON.stringify(r.lookMs));
  await page.close();
}
await c.close(); await server.stop();
