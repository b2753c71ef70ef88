// The browser build replays the bot's input scripts as the native build does: for each seed,
// the wasm command line under Node and the site's module (the page's entry, one fixed frame per
// call) end with the native run's log, stored keys and scene dump, byte for byte.
//   node --no-experimental-fetch replay_matches_native.mjs NATIVE_BINARY WASM_CLI_JS SITE_DIR OUT_DIR [SEEDS]
// SEEDS: how many bot seeds from seed 1 (default 3).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {startSiteModule} from './site_module.mjs';

const [nativeBinary, wasmCli, siteDir, outDir, seedCount = '3'] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: replay_matches_native.mjs NATIVE WASM_CLI_JS SITE_DIR OUT_DIR [SEEDS]');
  process.exit(2);
}
const seeds = Array.from({length: Number(seedCount)}, (_, i) => i + 1);
fs.rmSync(outDir, {recursive: true, force: true});
fs.mkdirSync(outDir, {recursive: true});
const bot = path.join(outDir, 'bot');
const run = (file, args) => execFileSync(file, args, {maxBuffer: 1 << 28, encoding: 'latin1'});

// The bot plays each seed natively and writes down what it did.
run(nativeBinary, ['bot', '--seeds', String(seeds.length), '--first-seed', '1', '--jobs', '2',
                   '--out', bot]);

const play = (seed, dump) => ['play', '--headless', '--quiet-per-frame', '--scene', 'MainMenu',
  '--seed', String(seed), '--prefs', ':memory:', '--script', path.join(bot, `seed-${seed}.txt`),
  '--dump-prefs', '--dump-scene', dump];

// Where two texts first differ, for the failure message.
function firstDifference(a, b) {
  const left = a.split('\n'), right = b.split('\n');
  for (let i = 0; i < Math.max(left.length, right.length); ++i)
    if (left[i] !== right[i])
      return `line ${i + 1}: native '${left[i] ?? '(none)'}', browser build '${right[i] ?? '(none)'}'`;
  return 'same lines';
}

const failures = [];
function expectSame(what, seed, native, web) {
  if (native === web) return;
  failures.push(`seed ${seed}: ${what} differs at ${firstDifference(native, web)}`);
}

// The site's module: the script handed to bw_start, frames run until it is done. With
// `byPage`, the script's input comes back out (replay=page) and goes in again as the page sends
// it: as touches in canvas pixels (the script's pointer as one more finger, a release where the
// finger last was), here on a tablet held upright, so that the letterbox maps every point.
const kPointerFinger = 1000;
function sendReplayed(m, lastPlace) {
  const n = m._bw_replay_count();
  const at = m._bw_replay_events() >> 2;
  const events = Array.from(m.HEAPF32.subarray(at, at + 4 * n));
  for (let i = 0; i < n; ++i) {
    const [type, id] = events.slice(4 * i, 4 * i + 2);
    let [x, y] = events.slice(4 * i + 2, 4 * i + 4);
    const touch = id < 0 ? kPointerFinger : id;
    if (Number.isNaN(x)) [x, y] = lastPlace.get(touch) ?? [0, 0];
    lastPlace.set(touch, [x, y]);
    m._bw_pointer(type, touch, x, y);
  }
}
async function playInSiteModule(seed, scriptText, byPage) {
  // The bot's runs use the headless defaults: the gate refused, ads that need no player.
  const {m, lines, errors, code} = await startSiteModule(
      siteDir, `scene=MainMenu&seed=${seed}&store=memory&step=1&gate=fail&ads=player%3D0` +
                   `&quiet=1${byPage ? '&replay=page' : ''}`, scriptText);
  if (code !== 0) throw new Error(`bw_start gave ${code}: ${errors.join(' / ')}`);
  const [width, height] = byPage ? [768, 1024] : [1280, 720];
  const lastPlace = new Map();
  m._bw_resize(width, height);
  if (byPage) sendReplayed(m, lastPlace);
  for (let frames = 0; !(m._bw_frame(frames * 16.667, width, height) & 2); ++frames) {
    if (frames > 10_000_000) throw new Error('the script never ended');
    if (byPage) sendReplayed(m, lastPlace);
  }
  if (lines[0] !== `0.000 info seed ${seed}`) throw new Error(`first line '${lines[0]}'`);
  return {
    stdout: lines.slice(1).map((l) => l + '\n').join('') + m.UTF8ToString(m._bw_store_dump()),
    scene: m.UTF8ToString(m._bw_scene_dump()),
  };
}

for (const seed of seeds) {
  const nativeDump = path.join(outDir, `native-${seed}.json`);
  const wasmDump = path.join(outDir, `wasm-${seed}.json`);
  const native = run(nativeBinary, play(seed, nativeDump));
  const wasm = run(process.execPath, ['--no-experimental-fetch', wasmCli, ...play(seed, wasmDump)]);
  const nativeScene = fs.readFileSync(nativeDump, 'latin1');
  expectSame('the command line\'s log and store', seed, native, wasm);
  expectSame('the command line\'s scene dump', seed, nativeScene, fs.readFileSync(wasmDump, 'latin1'));
  const script = fs.readFileSync(path.join(bot, `seed-${seed}.txt`), 'utf8');
  const page = await playInSiteModule(seed, script, false);
  expectSame('the page module\'s log and store', seed, native, page.stdout);
  expectSame('the page module\'s scene dump', seed, nativeScene, page.scene);
  const touched = await playInSiteModule(seed, script, true);
  expectSame('the log and store of the input sent as the page\'s touches', seed, native,
             touched.stdout);
  expectSame('the scene dump of the input sent as the page\'s touches', seed, nativeScene,
             touched.scene);
  const keys = native.split('\n').filter((l) => /^[^ ]+=-?\d+$/.test(l)).length;
  console.log(`seed ${seed}: ${native.split('\n').length - 1} lines, ${keys} stored keys, ` +
              `scene dump ${nativeScene.length} bytes: ${failures.length ? 'checked' : 'the same'}`);
}
for (const f of failures) console.error('FAIL ' + f);
console.log(`${seeds.length - new Set(failures.map((f) => f.split(':')[0])).size} passed, ` +
            `${new Set(failures.map((f) => f.split(':')[0])).size} failed`);
process.exit(failures.length ? 1 : 0);
