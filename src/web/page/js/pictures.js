// The pictures the painter draws: each sprite's SVG rasterised by the browser at the size it is
// drawn (as the desktop rasterises them), tinted copies of those rasters, and the soft dot of
// particles. A size drawn in one frame only (a sprite growing in a tween, a scene's first
// frame) is drawn by the browser from the SVG itself; once a size is drawn in a second frame it
// gets a raster of its own, so that a scene's entry does not rasterise every picture twice.
// The pictures of the scenes that can follow (the game's list ahead) are rasterised while the
// current one plays, a few in each animation frame, and kept until the list changes, so that
// the next scene's first frames find them ready. Pictures not drawn for a few seconds are freed.

const kForgetFrames = 180;  // about three seconds at 60 frames a second
const kMaxSide = 4096;

function makeCanvas(width, height) {
  if (globalThis.OffscreenCanvas) return new OffscreenCanvas(width, height);
  const c = document.createElement('canvas');
  c.width = width;
  c.height = height;
  return c;
}

// The nearest quarter-octave step at or above `size` (the sizes of particles' dots).
function sizeStep(size) {
  if (!(size > 1)) return 1;
  return Math.min(kMaxSide, Math.ceil(2 ** (Math.ceil(Math.log2(size) * 4) / 4)));
}

// A drawn size in whole pixels, as the desktop's renderer truncates it.
function drawnSide(v) {
  return Math.min(kMaxSide, Math.max(1, Math.trunc(v)));
}

// A canvas draws what it was given when it is first read: read now, not at a scene's entry.
function ready(canvas) {
  canvas.getContext('2d').getImageData(0, 0, 1, 1);
  return canvas;
}

function colourKey(r, g, b) {
  return ((Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255)) >>> 0;
}

class Cache {
  constructor() {
    this.entries = new Map();
    this.kept = new Set();  // keys not freed however long they go undrawn
    this.frame = 0;
  }
  get(key) {
    const e = this.entries.get(key);
    if (!e) return undefined;
    e.used = this.frame;
    return e.value;
  }
  put(key, value) {
    this.entries.set(key, {value, used: this.frame});
    return value;
  }
  endFrame() {
    this.frame += 1;
    if (this.frame % 60 !== 0) return;
    for (const [k, e] of this.entries)
      if (this.frame - e.used > kForgetFrames && !this.kept.has(k)) this.entries.delete(k);
  }
}

export class Pictures {
  constructor() {
    this.sources = [];  // sprite id -> {image, width, height} once loaded, or null
    this.rasters = new Cache();
    this.tinted = new Cache();  // tinted copies, by picture and colour
    this.pictureIds = new WeakMap();  // a number for each picture, for the tinted copies' keys
    this.lastPictureId = 0;
    this.wanted = new Set();      // exact sizes drawn in the previous frame
    this.wantedNext = new Set();  // exact sizes drawn in this frame
    this.ahead = [];  // the pictures of the list ahead still to prepare, last first
    // For tests: rasters made ahead, and sizes drawn that had no raster yet.
    this.stats = {ahead: 0, unready: 0};
  }

  // Loads every sprite's picture (the URLs relative to the page); resolves when all have loaded
  // or failed (a failed one warns and draws as a placeholder rectangle).
  async load(files) {
    await Promise.all(files.map(async (file, id) => {
      this.sources[id] = null;
      if (!file) return;
      const image = new Image();
      image.decoding = 'async';
      image.src = file;
      try {
        await image.decode();
      } catch {
        console.warn(`sprite picture ${file} cannot be read: drawing a placeholder`);
        return;
      }
      // An SVG without a size of its own is only drawn through rasters of the size asked for.
      const sized = image.naturalWidth > 0 && image.naturalHeight > 0;
      this.sources[id] = {image, sized};
    }));
  }

  has(id) {
    return Boolean(this.sources[id]);
  }

  // Sprite `id`'s raster for drawing the whole picture at `width` x `height` canvas pixels.
  raster(id, width, height) {
    const s = this.sources[id];
    if (!s) return null;
    const w = drawnSide(width), h = drawnSide(height);
    const exact = `${id}:${w}x${h}`;
    let r = this.rasters.get(exact);
    if (r) return r;
    this.stats.unready += 1;
    this.wantedNext.add(exact);
    if (this.wanted.has(exact) || !s.sized) return this.rasters.put(exact, this.draw(s, w, h));
    // Not yet worth a raster of its own: the browser draws the SVG itself this once.
    return s.image;
  }

  draw(source, w, h) {
    const c = makeCanvas(w, h);
    c.getContext('2d').drawImage(source.image, 0, 0, w, h);
    return c;
  }

  // Rasterises pictures of the list ahead until `until` (performance.now() milliseconds), one
  // at least.
  prepareAhead(until) {
    while (this.ahead.length) {
      const [source, key, w, h, r, g, b] = this.ahead.pop();
      let raster = this.rasters.get(key);
      if (!raster) {
        raster = ready(this.rasters.put(key, this.draw(source, w, h)));
        this.stats.ahead += 1;
      }
      if (r < 1 || g < 1 || b < 1) {
        this.tinted.kept.add(this.tintKey(raster, r, g, b));
        ready(this.tint(raster, r, g, b));
      }
      if (performance.now() >= until) break;
    }
  }

  // The list ahead: [sprite id, width, height in canvas pixels, tint r, g, b] each. Those of
  // the previous list may be freed again.
  setAhead(list) {
    this.rasters.kept.clear();
    this.tinted.kept.clear();
    this.ahead = [];
    for (const [id, width, height, r, g, b] of list) {
      const s = this.sources[id];
      if (!s) continue;
      const [w, h] = [drawnSide(width), drawnSide(height)];
      const key = `${id}:${w}x${h}`;
      this.rasters.kept.add(key);
      this.ahead.push([s, key, w, h, r, g, b]);
    }
    this.ahead.reverse();
  }

  // `picture` with its colours multiplied by (r, g, b); alpha is the painter's.
  tint(picture, r, g, b) {
    if (r >= 1 && g >= 1 && b >= 1) return picture;
    const key = this.tintKey(picture, r, g, b);
    const hit = this.tinted.get(key);
    if (hit) return hit;
    const c = makeCanvas(picture.width, picture.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(picture, 0, 0);
    ctx.globalCompositeOperation = 'multiply';
    ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.globalCompositeOperation = 'destination-in';  // multiply filled the clear pixels too
    ctx.drawImage(picture, 0, 0);
    return this.tinted.put(key, c);
  }

  tintKey(picture, r, g, b) {
    let id = this.pictureIds.get(picture);
    if (id === undefined) this.pictureIds.set(picture, (id = ++this.lastPictureId));
    return `${id}:${colourKey(r, g, b)}`;
  }

  // A soft white dot `diameter` pixels across: opaque to 60 % of its radius, then fading out.
  dot(diameter) {
    const d = sizeStep(diameter);
    const key = `dot:${d}`;
    const hit = this.rasters.get(key);
    if (hit) return hit;
    const c = makeCanvas(d, d);
    const ctx = c.getContext('2d');
    const g = ctx.createRadialGradient(d / 2, d / 2, 0, d / 2, d / 2, d / 2);
    g.addColorStop(0, '#fff');
    g.addColorStop(0.6, '#fff');
    g.addColorStop(1, 'rgba(255,255,255,0)');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.arc(d / 2, d / 2, d / 2, 0, 2 * Math.PI);
    ctx.fill();
    return this.rasters.put(key, c);
  }

  endFrame() {
    [this.wanted, this.wantedNext] = [this.wantedNext, this.wanted];
    this.wantedNext.clear();
    this.rasters.endFrame();
    this.tinted.endFrame();
  }
}
