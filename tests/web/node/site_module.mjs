// The site's module under Node, as the page starts it: the module of SITE_DIR with its files
// found there, started by bw_start on a query and an input script. Its log lines are kept:
// `lines` (printed) and `errors` (printed to standard error); `code` is what bw_start gave.
import {createRequire} from 'node:module';
import path from 'node:path';

export async function startSiteModule(siteDir, query, script = '') {
  const createBunnyworks = createRequire(import.meta.url)(path.resolve(siteDir, 'bunnyworks.js'));
  const lines = [], errors = [];
  const m = await createBunnyworks({
    print: (l) => lines.push(l),
    printErr: (l) => errors.push(l),
    locateFile: (name) => path.resolve(siteDir, name),
  });
  const code = m.cwrap('bw_start', 'number', ['string', 'string'])(query, script);
  return {m, lines, errors, code};
}
