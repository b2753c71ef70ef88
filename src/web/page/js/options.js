// What the page itself reads of its URL; the game reads the rest (scene, seed, gate, ads, step,
// store=memory) from the same query and reports a bad value in the console.
//   script=URL   an input script or a recording to play, fetched from this site
//   replay=page  the script's pointer and touches are sent as the page's own touch events
//   seconds=S    stop the game after S seconds of frames (the picture stays), as `--seconds`

export class PageError extends Error {}

async function fetchScript(location, address) {
  const url = new URL(address, location.href);
  // Only the site's own files: a link must not make the page fetch from elsewhere.
  if (url.origin !== location.origin) throw new PageError(`script=${address}: not on this site`);
  const response = await fetch(url);
  if (!response.ok) throw new PageError(`script=${address}: ${response.status} ${response.statusText}`);
  return response.text();
}

function seconds(text) {
  const value = Number(text);
  if (!/^[0-9.]+$/.test(text) || !(value >= 0 && value <= 86400))
    throw new PageError(`seconds=${text}: give seconds from 0 to 86400`);
  return value;
}

export async function pageOptions(location) {
  const q = new URLSearchParams(location.search);
  const script = q.get('script');
  return {
    scriptText: script ? await fetchScript(location, script) : '',
    replay: q.get('replay') === 'page',
    memoryStore: q.get('store') === 'memory',
    seconds: q.has('seconds') ? seconds(q.get('seconds')) : Infinity,
  };
}
