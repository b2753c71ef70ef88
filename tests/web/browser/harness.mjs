// What the browser tests share: the built site served on 127.0.0.1, Debian's Chromium started
// headless through puppeteer-core (no downloaded browser), and a page whose console is read;
// `useSite` sets them up around a test file's tests.
//
// Settings (environment):
//   BW_WEB_SITE   the built site (default build/web/site)
//   BW_CHROMIUM   the browser (default: chromium on the PATH)
//   BW_NATIVE     the native game, for the screenshots and stored keys to compare with
//                 (default build/default/bunnyworks)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const siteDir = resolve(process.env.BW_WEB_SITE ?? join(root, 'build/web/site'));
export const nativeGame = resolve(process.env.BW_NATIVE ?? join(root, 'build/default/bunnyworks'));

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server of `dir` on 127.0.0.1 (a free port), as any static host serves the site;
// `extra` maps URL folders to more folders (the tests' input scripts). Requests are counted.
export async function serve(dir, extra = {}) {
  const requests = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(path);
    let base = dir, rest = path;
    for (const [prefix, folder] of Object.entries(extra))
      if (path.startsWith(`/${prefix}/`)) [base, rest] = [folder, path.slice(prefix.length + 1)];
    const file = normalize(join(base, rest.endsWith('/') ? `${rest}index.html` : rest));
    if (!file.startsWith(base + sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, {
      'content-type': kTypes[extname(file)] ?? 'application/octet-stream',
      'cache-control': 'no-cache',
    });
    res.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const stop = () => new Promise((ok) => {
    server.closeAllConnections();
    server.close(() => ok());
  });
  return {url, requests, stop};
}

function chromiumPath() {
  if (process.env.BW_CHROMIUM) return process.env.BW_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('no chromium on the PATH: apt-get install chromium, or set BW_CHROMIUM');
  }
}

// Debian's Chromium, headless, with a profile of its own (`profile` to reuse one).
export async function launch({profile} = {}) {
  const userDataDir = profile ?? mkdtempSync(join(tmpdir(), 'bw-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`,
    '--autoplay-policy=user-gesture-required', '--hide-scrollbars',
  ];
  // The sandbox needs user namespaces that a root in a container lacks.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    ignoreDefaultArgs: true,
    defaultViewport: null,
  });
  const close = async ({keepProfile = false} = {}) => {
    await browser.close().catch(() => {});
    if (!profile && !keepProfile) rmSync(userDataDir, {recursive: true, force: true});
  };
  return {browser, userDataDir, close};
}

// A page whose console lines are kept (`lines`, `errors`: console errors and page errors) and
// echoed when BW_WEB_VERBOSE is set.
// Full screen only where a test asks for it (`fullScreen`), in a browser of its own: Debian 12's
// Chromium 150, headless, loses some taps in a tab opened after another tab went full screen.
export async function openPage(browser, {width = 1280, height = 720, touch = true, ratio = 1,
                                         fullScreen = false} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: false});
  if (!fullScreen) {
    await page.evaluateOnNewDocument(() => {
      Element.prototype.requestFullscreen = () => Promise.resolve();
    });
  }
  const lines = [], errors = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (m.type() === 'error') errors.push(text);
    if (process.env.BW_WEB_VERBOSE) console.log(`[page] ${text}`);
  });
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  return {page, lines, errors};
}

// Runs `body` with a browser of its own (`launch`'s options), closed after it.
export async function withBrowser(options, body) {
  const chromium = await launch(options);
  try {
    return await body(chromium.browser);
  } finally {
    await chromium.close();
  }
}

// Runs `body` with a page of `browser` (`openPage`'s options, and what it returns), then checks
// that no error reached the page's console; the page is closed after it, also on a failure.
export async function inPage(browser, options, body) {
  const opened = await openPage(browser, options);
  try {
    await body(opened);
    assert.deepEqual(opened.errors, []);
  } finally {
    await opened.page.close();
  }
}

// A test file's set-up: before its tests the built site is served (`url`, `server`), and after
// them the server stops and the one browser that `page` shares between tests (started at its
// first use) closes. `scripts` serves one more folder at scripts/ (input scripts a test writes),
// in `site.scripts`: a fresh one, removed after the tests (true), or the folder named, kept.
export function useSite({scripts = false} = {}) {
  let shared = null;
  const site = {
    server: null,
    scripts: null,
    get url() {
      return site.server.url;
    },
    // One test's page (`inPage`); one that goes full screen gets a browser of its own (see
    // `openPage`).
    page(options, body) {
      if (options.fullScreen) return withBrowser({}, (browser) => inPage(browser, options, body));
      shared ??= launch();
      return shared.then((chromium) => inPage(chromium.browser, options, body));
    },
  };
  before(async () => {
    requireBuilt();
    if (scripts === true) site.scripts = mkdtempSync(join(tmpdir(), 'bw-scripts-'));
    else if (scripts) site.scripts = scripts;
    site.server = await serve(siteDir, scripts ? {scripts: site.scripts} : {});
  });
  after(async () => {
    await (await shared?.catch(() => null))?.close();
    await site.server?.stop();
    if (scripts === true && site.scripts) rmSync(site.scripts, {recursive: true, force: true});
  });
  return site;
}

// Opens the game at `query` and waits until it runs its frames.
export async function startGame(page, base, query = '') {
  await page.goto(`${base}${query ? `?${query}` : ''}`, {waitUntil: 'load'});
  await page.waitForFunction(() => globalThis.bunnyworks?.frames > 2, {timeout: 30000});
}

// Lets `seconds` of frames pass (held ones too: an ad's X comes while the game stands still): a
// loaded machine runs fewer frames in a second of the wall clock (the game slows down rather
// than jump), so waits for the game are counted in its frames.
export async function waitGameTime(page, seconds, timeout = 60000) {
  const until = (await page.evaluate(() => globalThis.bunnyworks.game.platformTime())) + seconds;
  await page.waitForFunction((t) => globalThis.bunnyworks.game.platformTime() >= t,
                             {timeout, polling: 50}, until);
}

export const sceneName = (page) => page.evaluate(() => globalThis.bunnyworks.sceneName());
export const storeDump = (page) => page.evaluate(() => globalThis.bunnyworks.storeDump());

export async function waitForScene(page, name, timeout = 60000) {
  await page.waitForFunction((n) => globalThis.bunnyworks?.sceneName() === n, {timeout}, name)
      .catch(async (e) => {
        throw new Error(`scene ${name} not reached (in ${await sceneName(page)}): ${e.message}`);
      });
}

// Where a point of the world (the main camera's: orthographic size 5, centred) shows on the
// page now, in CSS pixels: through the letterbox the page last painted, banner strips included.
export async function worldToPage(page, x, y) {
  const v = await page.evaluate(() => globalThis.bunnyworks.view());
  const scale = v.width / 1280;
  return {x: v.x + (640 + x * 72) * scale, y: v.y + (360 - y * 72) * scale};
}

// The lines of text the page painted last, each with its centre on the page (CSS pixels): what a
// grown-up reads on screen (the gate's question, its keys).
export async function textsOnPage(page) {
  return page.evaluate(() => {
    const {records, count, text} = globalThis.bunnyworks.game.drawList();
    const canvas = document.getElementById('game');
    const r = canvas.getBoundingClientRect(), k = r.width / canvas.width;
    const decoder = new TextDecoder();
    const texts = [];
    for (let i = 0; i < count; ++i) {
      const f = records.subarray(i * 20, i * 20 + 20);
      if (f[0] !== 5) continue;  // TEXT
      texts.push({text: decoder.decode(text.slice(f[1], f[1] + f[2])),
                  x: r.left + f[3] * k, y: r.top + f[4] * k});
    }
    return texts;
  });
}

// A child's tap: a finger down, held a few frames, lifted.
export async function tap(page, {x, y}, holdMs = 80) {
  await page.touchscreen.touchStart(x, y);
  await new Promise((ok) => setTimeout(ok, holdMs));
  await page.touchscreen.touchEnd();
}

// A tap on a point of the world (`worldToPage`).
export const tapAt = async (page, x, y) => tap(page, await worldToPage(page, x, y));

// A child's drag: down, along the way in steps, lifted at the end.
export async function drag(page, from, to, {steps = 12, stepMs = 30} = {}) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps,
                                     from.y + ((to.y - from.y) * i) / steps);
    await new Promise((ok) => setTimeout(ok, stepMs));
  }
  await page.touchscreen.touchEnd();
}

export function requireBuilt() {
  if (!existsSync(join(siteDir, 'index.html')) || !existsSync(join(siteDir, 'bunnyworks.wasm')))
    throw new Error(`no built site in ${siteDir}: run scripts/web --out ${siteDir} first`);
}
