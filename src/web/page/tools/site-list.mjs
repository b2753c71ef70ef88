#!/usr/bin/env node
// Lists every file of a built site in SITE/site-files.json, which the service worker caches
// whole, and stamps a hash of them all into SITE/sw.js as its version, so that a new build
// replaces what browsers keep.
//   node site-list.mjs SITE_DIR
import {createHash} from 'node:crypto';
import {readFileSync, readdirSync, statSync, writeFileSync} from 'node:fs';
import {join, relative, sep} from 'node:path';

const site = process.argv[2];
if (!site || process.argv.length !== 3) {
  console.error('usage: site-list.mjs SITE_DIR');
  process.exit(2);
}

// Left out: the list itself, the worker (a browser fetches it on its own), and what a
// developer's test run may leave.
const kLeftOut = new Set(['site-files.json', 'sw.js']);

function walk(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...walk(path));
    else out.push(path);
  }
  return out;
}

const files = walk(site).map((p) => relative(site, p).split(sep).join('/'))
                        .filter((f) => !kLeftOut.has(f));
const all = createHash('sha256');
for (const f of files) all.update(f).update('\0').update(readFileSync(join(site, f))).update('\0');
const version = all.digest('hex').slice(0, 16);
writeFileSync(join(site, 'site-files.json'), JSON.stringify({version, files}, null, 1) + '\n');

const swPath = join(site, 'sw.js');
const sw = readFileSync(swPath, 'utf8');
const stamped = sw.replace(/^const kVersion = '[^']*';$/m, `const kVersion = '${version}';`);
if (stamped === sw && !sw.includes(`'${version}'`)) {
  console.error(`site-list.mjs: ${swPath} has no "const kVersion = '...';" line to stamp`);
  process.exit(1);
}
writeFileSync(swPath, stamped);
console.log(`site-list.mjs: ${files.length} files, version ${version}`);
