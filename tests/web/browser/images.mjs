// Comparing two pictures of the same scene, the browser's and the desktop's: decoded and
// compared by the browser itself (a canvas's pixels), so the tests need no image library.
//
// The two rasterisers differ in their edges (the browser's SVG and font antialiasing and glyph
// hinting against the desktop's), so single pixels are not compared: the pictures are cut into
// blocks of 16x16 pixels and each block's mean colour is compared, and no channel of any block's
// mean may be off by more than 32 of 255. Edges that fall half a pixel apart, or a word whose
// glyphs are a pixel wider, move a block's mean by up to about 25 (measured over every shipped
// scene); something missing or added that covers a block (a sprite of 16 pixels or more), a
// picture mirrored, turned or misplaced by a few pixels, a tint or alpha off by an eighth, or
// two pictures drawn in the wrong order move it further.

export const kBlock = 16;
export const kTolerance = {blockTolerance: 32, maxDifferentBlocks: 0};

// `a` and `b`: PNG files (Buffers) of the same size. Returns the share of blocks that differ,
// the mean difference of the pixels (0 to 255) and where the worst block is.
export async function compare(page, a, b, block = kBlock, tolerance = kTolerance.blockTolerance) {
  return page.evaluate(async (a64, b64, block, tolerance) => {
    const pixels = async (b64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${b64}`;
      await image.decode();
      const c = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
      const ctx = c.getContext('2d', {willReadFrequently: true});
      ctx.drawImage(image, 0, 0);
      return ctx.getImageData(0, 0, c.width, c.height);
    };
    const [p, q] = await Promise.all([pixels(a64), pixels(b64)]);
    if (p.width !== q.width || p.height !== q.height)
      return {error: `sizes differ: ${p.width}x${p.height} and ${q.width}x${q.height}`};
    const w = p.width, h = p.height, bw = Math.ceil(w / block), bh = Math.ceil(h / block);
    const sums = new Float64Array(bw * bh * 6), counts = new Uint32Array(bw * bh);
    let total = 0;
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x) {
        const i = 4 * (y * w + x), k = Math.floor(y / block) * bw + Math.floor(x / block);
        for (let c = 0; c < 3; ++c) {
          sums[6 * k + c] += p.data[i + c];
          sums[6 * k + 3 + c] += q.data[i + c];
          total += Math.abs(p.data[i + c] - q.data[i + c]);
        }
        counts[k] += 1;
      }
    let different = 0, worst = {diff: 0, x: 0, y: 0};
    for (let k = 0; k < bw * bh; ++k) {
      let diff = 0;
      for (let c = 0; c < 3; ++c)
        diff = Math.max(diff, Math.abs(sums[6 * k + c] - sums[6 * k + 3 + c]) / counts[k]);
      if (diff > tolerance) different += 1;
      if (diff > worst.diff) worst = {diff, x: (k % bw) * block, y: Math.floor(k / bw) * block};
    }
    return {different: different / (bw * bh), meanDiff: total / (w * h * 3), worst};
  }, a.toString('base64'), b.toString('base64'), block, tolerance);
}
