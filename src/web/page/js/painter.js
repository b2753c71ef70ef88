// Paints the C++ entry's draw records on a 2D canvas, in order: sprites, fills, texts,
// particles, sprite masks and what is drawn over the game (banners, ads, the gate). Records are
// 20 float32 each, in canvas pixels, y down, angles clockwise (src/web/draw_ops.h).

export const kRecordFloats = 20;

const Op = {
  frame: 1,
  image: 2,
  polygon: 3,
  points: 4,
  text: 5,
  fill: 6,
  dot: 7,
  unclip: 8,
  layerBegin: 10,
  keep: 11,
  cutBegin: 12,
  cutEnd: 13,
  layerEnd: 14,
  placeholder: 15,
};

const kCutFlag = 1;
const kOwnSizeSlack = 1.5;  // pixels: the desktop's slack for copying a picture at its own size
export const kFontFamily = 'Bunnyworks DejaVu Sans';
// DejaVu Sans's ascent and descent, in ems: the desktop centres a line's box (ascent plus
// descent), not its middle, on the text's centre.
const kAscent = 1901 / 2048;
const kDescent = 483 / 2048;

function css(r, g, b, a) {
  const c = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  return `rgba(${c(r)},${c(g)},${c(b)},${Math.min(Math.max(a, 0), 1)})`;
}

// The desktop's placeholder colours, one picked by a hash of the sprite's name (FNV-1a).
const kPlaceholderColours = ['#f28b82', '#fbbc04', '#fff475', '#ccff90',
                             '#a7ffeb', '#aecbfa', '#d7aefb', '#fdcfe8'];
function nameColour(name) {
  let h = 2166136261;
  for (const byte of new TextEncoder().encode(name)) h = Math.imul(h ^ byte, 16777619) >>> 0;
  return kPlaceholderColours[h % 8];
}

function setFont(ctx, size) {
  ctx.font = `${size}px "${kFontFamily}"`;
  ctx.fontKerning = 'none';  // the desktop's font library sets glyphs at their own advances
  ctx.textAlign = 'left';
  ctx.textBaseline = 'alphabetic';
}

function makeLayer() {
  return globalThis.OffscreenCanvas ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
}

export class Painter {
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', {alpha: false});
    this.pictures = pictures;
    this.decoder = new TextDecoder();
    this.kept = [];  // canvases holding what was painted so far, per copy id
    this.cut = null;
    this.target = this.ctx;  // the canvas, or the cut while mask pictures are painted
    this.textsAhead = [];  // [text, pixels] of the scenes that can follow, to set aside
    this.aside = null;
  }

  // `records`: Float32Array of count * kRecordFloats; `text`: Uint8Array of the texts' bytes.
  paint(records, count, text) {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    let clipped = false;
    for (let i = 0; i < count; ++i) {
      const f = records.subarray(i * kRecordFloats, (i + 1) * kRecordFloats);
      switch (f[0]) {
        case Op.frame:
          ctx.fillStyle = '#000';
          ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
          if (f[10]) {
            ctx.fillStyle = css(f[6], f[7], f[8], 1);
            ctx.fillRect(f[1], f[2], f[3], f[4]);
          }
          ctx.save();
          ctx.beginPath();
          ctx.rect(f[1], f[2], f[3], f[4]);
          ctx.clip();
          clipped = true;
          break;
        case Op.unclip:
          if (clipped) ctx.restore();
          clipped = false;
          break;
        case Op.image:
          this.image(f);
          break;
        case Op.polygon:
          if (i + 1 < count) this.polygon(f, records.subarray((i + 1) * kRecordFloats));
          ++i;
          break;
        case Op.text:
          this.text(f, text);
          break;
        case Op.fill:
          // On whole pixels, as the desktop's renderer fills.
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.fillStyle = css(f[5], f[6], f[7], f[8]);
          ctx.fillRect(Math.trunc(f[1]), Math.trunc(f[2]), Math.trunc(f[3]), Math.trunc(f[4]));
          break;
        case Op.dot:
          this.dot(f);
          break;
        case Op.placeholder:
          this.placeholder(f, records.subarray((i + 1) * kRecordFloats), text);
          break;
        case Op.layerBegin:
          this.layerBegin(f[1]);
          break;
        case Op.keep:
          this.keep(f[1]);
          break;
        case Op.cutBegin:
          this.cutBegin(f);
          break;
        case Op.cutEnd:
          this.cutEnd(f[1]);
          break;
        case Op.layerEnd:
          break;  // painted on the canvas itself: nothing to put back
        default:
          break;
      }
    }
    if (clipped) ctx.restore();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    this.pictures.endFrame();
  }

  // One animation frame's share of preparing the scenes that can follow, until `until`
  // (performance.now() milliseconds): what they draw learnt from the game a scene at a time
  // (when what was learnt so far is ready), then their pictures rasterised, the copies of the
  // canvas their masks keep made and their texts set aside.
  prepareNext(game, until) {
    const idle = !this.pictures.ahead.length && !this.textsAhead.length;
    const next = game.lookAhead(idle && performance.now() < until);
    if (next) {
      this.pictures.setAhead(next.pictures);
      this.textsAhead = next.texts;
      this.layerBegin(next.maskLayers, true);
    }
    // A look can take the frame's whole share: its pictures wait for the next frame then.
    const late = next && performance.now() >= until;
    if (this.pictures.ahead.length && !late) this.pictures.prepareAhead(until);
    while (this.textsAhead.length && performance.now() < until)
      this.setAside(...this.textsAhead.pop());
  }

  // Sets `text` once on a canvas of its own, so that its glyphs at this size are made before a
  // scene's first frame draws them.
  setAside(text, pixels) {
    const size = Math.min(Math.round(pixels), 512);
    if (size < 2) return;
    this.aside ??= makeLayer();
    const lines = text.split('\n');
    const ctx = this.aside.getContext('2d');
    setFont(ctx, size);
    const width = Math.max(...lines.map((l) => ctx.measureText(l).width));
    const skip = Math.ceil(size * (kAscent + kDescent));
    this.aside.width = Math.min(Math.max(1, Math.ceil(width)), 4096);
    this.aside.height = Math.min(skip * lines.length, 4096);
    setFont(ctx, size);  // a new size clears the canvas's settings
    lines.forEach((line, i) => ctx.fillText(line, 0, i * skip + Math.ceil(size * kAscent)));
    ctx.getImageData(0, 0, 1, 1);
  }

  // Turns the target about (cx, cy) by `angle` degrees clockwise.
  place(ctx, cx, cy, angle) {
    const a = (angle * Math.PI) / 180;
    const c = Math.cos(a), s = Math.sin(a);
    ctx.setTransform(c, s, -s, c, cx, cy);
  }

  image(f) {
    const ctx = this.target;
    const [, id, cx, cy, angle, dx, dy, dw, dh, u0, v0, u1, v1, r, g, b, a, flags, pw, ph] = f;
    if (a <= 0 || Math.abs(dw) < 0.01 || Math.abs(dh) < 0.01) return;
    const cut = (flags & kCutFlag) !== 0;
    ctx.globalAlpha = Math.min(a, 1);
    const plain = id < 0 || !this.pictures.has(id);
    const raster = plain ? null : this.pictures.raster(id, pw, ph);
    let [x, y, w, h] = [dx, dy, dw, dh];
    if (angle === 0) {
      // Unturned, a picture lands on whole pixels as on the desktop, and one within a pixel or
      // so of its raster's size is copied at that size, unscaled.
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      const whole = Math.abs(u1 - u0) === 1 && Math.abs(v1 - v0) === 1;
      if (raster && whole && Math.abs(raster.width - w) < kOwnSizeSlack &&
          Math.abs(raster.height - h) < kOwnSizeSlack)
        [w, h] = [raster.width, raster.height];
      [x, y] = whole ? [cx - w / 2, cy - h / 2] : [cx + dx, cy + dy];
      [x, y, w, h] = [Math.trunc(x), Math.trunc(y), Math.trunc(w), Math.trunc(h)];
      if (w <= 0 || h <= 0) return;
    } else {
      this.place(ctx, cx, cy, angle);
    }
    if (plain) {
      ctx.fillStyle = cut ? '#000' : css(r, g, b, 1);
      ctx.fillRect(x, y, w, h);
      return;
    }
    const picture = cut ? this.pictures.tint(raster, 0, 0, 0) : this.pictures.tint(raster, r, g, b);
    const W = raster.width, H = raster.height;
    const sx = Math.min(u0, u1) * W, sy = Math.min(v0, v1) * H;
    const sw = Math.abs(u1 - u0) * W, sh = Math.abs(v1 - v0) * H;
    if (sw < 0.01 || sh < 0.01) return;
    const mx = u0 > u1, my = v0 > v1;
    if (mx || my) {
      // Mirror about the destination's own middle.
      ctx.translate(x + w / 2, y + h / 2);
      ctx.scale(mx ? -1 : 1, my ? -1 : 1);
      ctx.drawImage(picture, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
      return;
    }
    ctx.drawImage(picture, sx, sy, sw, sh, x, y, w, h);
  }

  polygon(f, points) {
    const ctx = this.target;
    const [, id, cx, cy, angle, w, h, r, g, b, a, flipX, flipY, n] = f;
    if (a <= 0 || n < 3) return;
    ctx.save();
    this.place(ctx, cx, cy, angle);
    ctx.beginPath();
    for (let k = 0; k < n; ++k) {
      const x = (points[1 + 2 * k] - 0.5) * w, y = (0.5 - points[2 + 2 * k]) * h;
      if (k === 0) ctx.moveTo(x, y);
      else ctx.lineTo(x, y);
    }
    ctx.closePath();
    ctx.clip();
    ctx.globalAlpha = Math.min(a, 1);
    if (id < 0 || !this.pictures.has(id)) {
      ctx.fillStyle = css(r, g, b, 1);
      ctx.fillRect(-w / 2, -h / 2, w, h);
    } else {
      const picture = this.pictures.tint(this.pictures.raster(id, w, h), r, g, b);
      ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
      ctx.drawImage(picture, -w / 2, -h / 2, w, h);
    }
    ctx.restore();
  }

  // Lines centred on one another, the block centred on the text's centre; the desktop's
  // font library puts each baseline its ascent below the line's top, in whole pixels.
  text(f, bytes) {
    const ctx = this.target;
    const [, offset, length, cx, cy, pixels, angle, r, g, b, a] = f;
    const size = Math.min(Math.round(pixels), 512);
    if (a <= 0 || size < 2 || length <= 0) return;
    const lines = this.decoder.decode(bytes.subarray(offset, offset + length)).split('\n');
    setFont(ctx, size);
    const widths = lines.map((l) => Math.round(ctx.measureText(l).width));
    const width = Math.max(...widths);
    const ascent = Math.ceil(size * kAscent), skip = Math.ceil(size * (kAscent + kDescent));
    const height = skip * lines.length;
    let [left, top] = [-width / 2, -height / 2];
    if (angle === 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      [left, top] = [Math.trunc(cx + left), Math.trunc(cy + top)];
    } else {
      this.place(ctx, cx, cy, angle);
    }
    ctx.globalAlpha = Math.min(a, 1);
    ctx.fillStyle = css(r, g, b, 1);
    lines.forEach((line, i) =>
        ctx.fillText(line, left + Math.floor((width - widths[i]) / 2), top + i * skip + ascent));
  }

  dot(f) {
    const ctx = this.target;
    const [, cx, cy, d, r, g, b, a] = f;
    if (a <= 0 || d <= 0) return;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = Math.min(a, 1);
    ctx.drawImage(this.pictures.tint(this.pictures.dot(d), r, g, b), cx - d / 2, cy - d / 2, d, d);
  }

  // A sprite without a picture, as the desktop draws it: a rounded rectangle of a colour taken
  // from its name (the TEXT record that follows), edged in white.
  placeholder(f, next, bytes) {
    const ctx = this.target;
    const [, cx, cy, w, h, angle, a] = f;
    const name = next && next[0] === Op.text ?
        this.decoder.decode(bytes.subarray(next[1], next[1] + next[2])) : '';
    const side = Math.min(w, h), radius = side * 0.2, stroke = Math.max(1, side * 0.04);
    this.place(ctx, cx, cy, angle);
    ctx.globalAlpha = Math.min(Math.max(a, 0), 1);
    ctx.beginPath();
    ctx.roundRect(-w / 2 + stroke, -h / 2 + stroke, w - 2 * stroke, h - 2 * stroke, radius);
    ctx.fillStyle = nameColour(name);
    ctx.fill();
    ctx.lineWidth = stroke;
    ctx.strokeStyle = '#fff';
    ctx.stroke();
  }

  // Sprite masks: copies of the canvas kept before the sprites a mask may hide, laid back where
  // the masks' pictures are opaque. Made `ahead` of a scene that has masks, each is drawn on
  // once, so that the scene's first frame finds its memory there.
  layerBegin(copies, ahead = false) {
    if (copies <= 0) return;
    const w = this.canvas.width, h = this.canvas.height;
    const fit = (c) => {
      if (c.width === w && c.height === h) return;
      [c.width, c.height] = [w, h];
      if (ahead) c.getContext('2d').getImageData(0, 0, 1, 1);
    };
    for (let k = 0; k < copies; ++k) {
      if (!this.kept[k]) this.kept[k] = makeLayer();
      fit(this.kept[k]);
    }
    if (!this.cut) this.cut = makeLayer();
    fit(this.cut);
  }

  keep(id) {
    const c = this.kept[id];
    if (!c) return;
    const k = c.getContext('2d');
    k.globalCompositeOperation = 'copy';
    k.drawImage(this.canvas, 0, 0);
  }

  cutBegin(f) {
    const [, , x, y, w, h] = f;
    const k = this.cut.getContext('2d');
    k.setTransform(1, 0, 0, 1, 0, 0);
    k.globalCompositeOperation = 'source-over';
    k.globalAlpha = 1;
    k.clearRect(0, 0, this.cut.width, this.cut.height);
    k.save();
    k.beginPath();
    k.rect(x, y, w, h);
    k.clip();
    this.cutArea = [x, y, w, h];
    this.target = k;
  }

  cutEnd(id) {
    const k = this.target;
    this.target = this.ctx;
    if (k === this.ctx) return;
    k.setTransform(1, 0, 0, 1, 0, 0);
    k.globalAlpha = 1;
    k.globalCompositeOperation = 'source-in';
    if (this.kept[id]) k.drawImage(this.kept[id], 0, 0);
    k.restore();
    const [x, y, w, h] = this.cutArea;
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    if (w > 0 && h > 0) ctx.drawImage(this.cut, x, y, w, h, x, y, w, h);
  }
}
