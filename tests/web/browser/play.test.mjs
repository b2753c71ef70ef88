// A child plays the served site with a finger, in real time: the play button of the main menu
// into the level selection, the factory button into the first factory scene; in the market a
// good dragged onto the waiting customer. No error reaches the console.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {drag, startGame, storeDump, tap, tapAt, textsOnPage, useSite, waitForScene, waitGameTime,
        worldToPage} from './harness.mjs';

const site = useSite();

const kPlayButton = [0, -0.4];      // the main menu's, into the level selection
const kFactoryButton = [-3, -2.6];  // the level selection's first factory
const kPrivacyButton = [3, -3.6];   // the main menu's, behind the parental gate
const kSoundButton = [-7.6, 4.1];   // the main menu's sound switch

// The game from its main menu, seed 3, nothing stored; `query` adds to it.
const start = (page, query = '') =>
  startGame(page, site.url, `seed=3&store=memory${query ? `&${query}` : ''}`);

// Once the scene has come in, a tap on its `button` leads into the scene `next`.
async function tapInto(page, button, next) {
  await waitGameTime(page, 1.5);
  await tapAt(page, ...button);
  await waitForScene(page, next);
}

// The market once the first customer has walked up: where the chocolate bar on the stall is, and
// the customer at the front.
async function marketWithCustomer(page) {
  await start(page, 'scene=MarketScene');
  await waitGameTime(page, 4);
  return {from: await worldToPage(page, -5.86, -2.6), to: await worldToPage(page, -1.75, 1.4)};
}

const kShapes = [
  {name: 'a desktop window', width: 1280, height: 720, fullScreen: true},
  {name: 'a tablet held upright, two pixels a point', width: 768, height: 1024, ratio: 2},
];

for (const shape of kShapes)
  test(`in ${shape.name}: main menu, level selection, a factory scene, by taps`, () =>
    site.page(shape, async ({page}) => {
      await start(page);
      assert.equal(await page.evaluate(() => globalThis.bunnyworks.sceneName()), 'MainMenu');
      await tapInto(page, kPlayButton, 'MainSelection');
      // The first tap also took the page to full screen, where the browser allows it.
      if (shape.fullScreen)
        assert.ok(await page.evaluate(() => Boolean(document.fullscreenElement)), 'not full screen');
      await tapInto(page, kFactoryButton, 'FactoryScene1');
    }));

test('with a mouse: a click on the play button leads into the level selection', () =>
  site.page({touch: false}, async ({page}) => {
    await start(page);
    await waitGameTime(page, 1.5);
    const at = await worldToPage(page, ...kPlayButton);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await waitGameTime(page, 0.08);
    await page.mouse.up();
    await waitForScene(page, 'MainSelection');
  }));

test('in the market: a good dragged by a finger onto the customer reaches the game', () =>
  site.page({}, async ({page, lines}) => {
    const {from, to} = await marketWithCustomer(page);
    await drag(page, from, to);
    await waitGameTime(page, 0.5);
    const answered = lines.filter((l) => / info (Item is Valid|Wrong Item pick)$/.test(l));
    assert.ok(answered.length > 0, `the customer took no good; log:\n${lines.join('\n')}`);
  }));

const kOverlay = 8;  // bw_frame's bit: a full-screen ad or the parental gate shows
const overlay = (page) => page.evaluate((bit) => (globalThis.bunnyworks.flags & bit) !== 0, kOverlay);
const overlayShown = (page) => page.waitForFunction(
    (bit) => globalThis.bunnyworks.flags & bit, {timeout: 60000}, kOverlay);
const overlayGone = (page) => page.waitForFunction(
    (bit) => !(globalThis.bunnyworks.flags & bit), {timeout: 60000}, kOverlay);

test('a full-screen ad over the first factory holds its sounds, and closes by its X, which comes after 2 s', () =>
  site.page({}, async ({page}) => {
    await start(page);
    await tapInto(page, kPlayButton, 'MainSelection');
    await tapInto(page, kFactoryButton, 'FactoryScene1');
    await overlayShown(page);
    // The ad holds the game: its sounds hold where they are (the taps unlocked the sound).
    const sound = () => page.evaluate(() => ({
      paused: globalThis.bunnyworks.sound.paused,
      state: globalThis.bunnyworks.sound.context?.state,
    }));
    await page.waitForFunction(() => globalThis.bunnyworks.sound.context?.state === 'suspended',
                               {timeout: 5000});
    assert.deepEqual(await sound(), {paused: true, state: 'suspended'});
    const close = await worldToPage(page, (1000.8 - 640) / 72, (547.2 - 360) / 72);
    await tap(page, close);  // too early: the X is not there yet
    await waitGameTime(page, 0.3);
    assert.ok(await overlay(page), 'the ad closed before its X showed');
    assert.deepEqual(await sound(), {paused: true, state: 'suspended'}, 'a tap on the ad sounded');
    await waitGameTime(page, 2.2);
    await tap(page, close);
    await overlayGone(page);
    await page.waitForFunction(() => globalThis.bunnyworks.sound.context.state === 'running',
                               {timeout: 5000});
    assert.equal((await sound()).paused, false);
  }));

// The gate as a grown-up sees it: the question in words, the pad's keys where their labels are
// painted. Only what the page painted is read; the answer is worked out from the words.
const kFactors = {three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9};

async function gateOnPage(page) {
  const texts = await textsOnPage(page);
  const question = texts.find((t) => /^Type \w+ times \w+, then OK$/.test(t.text));
  assert.ok(question, `no question on the gate: ${texts.map((t) => t.text).join(' | ')}`);
  const [, a, b] = question.text.match(/^Type (\w+) times (\w+)/);
  const key = (label) => {
    // The pad's key, not the same digit typed into the entry above it: the lowest such label.
    const found = texts.filter((t) => t.text === label).sort((p, q) => q.y - p.y)[0];
    assert.ok(found, `no key ${label} on the gate`);
    return found;
  };
  return {answer: kFactors[a] * kFactors[b], key, texts};
}

// The main menu with the gate asking, the addresses it opens kept in `globalThis.opened`.
async function menuWithGate(page) {
  await start(page, 'gate=ask');
  await page.evaluate(() => {
    globalThis.opened = [];
    window.open = (address) => globalThis.opened.push(address);
  });
  await waitGameTime(page, 1.5);
}

async function openGate(page, lines) {
  await tapAt(page, ...kPrivacyButton);
  await overlayShown(page);
  await waitGameTime(page, 0.1);
  assert.ok(lines.some((l) => / info parental gate: \w+ times \w+ before https:\/\/bunnyworks.invalid\/privacy$/.test(l)),
            lines.join('\n'));
  return gateOnPage(page);
}

async function typeOnGate(page, gate, digits) {
  for (const digit of digits) {
    await tap(page, gate.key(digit));
    await waitGameTime(page, 0.1);
  }
}

test('the parental gate: the product typed on its pad and OK open the link; taps beside it reach nothing', () =>
  site.page({}, async ({page, lines}) => {
    await menuWithGate(page);
    const gate = await openGate(page, lines);
    await tapAt(page, ...kSoundButton);  // beside the card
    await waitGameTime(page, 0.5);
    assert.ok((await storeDump(page)).includes('sounds=1'), 'the game got a tap under the gate');
    // A slip erased, then the product.
    await typeOnGate(page, gate, ['1', '<', ...String(gate.answer)]);
    const typed = (await textsOnPage(page)).map((t) => t.text);
    assert.ok(typed.includes(String(gate.answer)), `the entry shows ${typed.join(' | ')}`);
    await tap(page, gate.key('OK'));
    await overlayGone(page);
    assert.ok(lines.some((l) => / info parental gate passed: https:\/\/bunnyworks.invalid\/privacy$/.test(l)),
              lines.join('\n'));
    assert.deepEqual(await page.evaluate(() => globalThis.opened),
                     ['https://bunnyworks.invalid/privacy']);
  }));

test('the parental gate: a wrong product shuts it for a while; its X dismisses it', () =>
  site.page({}, async ({page, lines}) => {
    await menuWithGate(page);
    let gate = await openGate(page, lines);
    const wrong = String(gate.answer === 99 ? 98 : gate.answer + 1);
    await typeOnGate(page, gate, [...wrong]);
    await tap(page, gate.key('OK'));
    await overlayGone(page);
    assert.ok(lines.some((l) => / info parental gate failed: /.test(l)), lines.join('\n'));
    // Asked again at once: shut, nothing shows.
    await tapAt(page, ...kPrivacyButton);
    await waitGameTime(page, 0.5);
    assert.ok(lines.some((l) => / info parental gate locked: /.test(l)), lines.join('\n'));
    assert.equal(await overlay(page), false, 'the gate showed during its pause');
    // After the pause it asks again, and its X closes it.
    await waitGameTime(page, 5);
    gate = await openGate(page, lines);
    await tapAt(page, 5.61, 2.89);  // the card's X
    await overlayGone(page);
    assert.ok(lines.some((l) => / info parental gate dismissed: https:\/\/bunnyworks.invalid\/privacy$/.test(l)),
              lines.join('\n'));
    assert.deepEqual(await page.evaluate(() => globalThis.opened), []);
  }));

test('the first tap unlocks the sound: the menu music, asked for before it, plays', () =>
  site.page({}, async ({page}) => {
    await start(page);
    const locked = await page.evaluate(() => globalThis.bunnyworks.sound.running);
    assert.equal(locked, false, 'sound ran before any tap');
    await tapInto(page, kPlayButton, 'MainSelection');
    await page.waitForFunction(() => globalThis.bunnyworks.sound.running, {timeout: 3000});
    // The looped music was asked for before the tap and waited for it.
    const played = await page.evaluate(() => ({
      voices: globalThis.bunnyworks.sound.voices.size,
      sounds: [...globalThis.bunnyworks.sound.buffers.values()].filter(Boolean).length,
    }));
    assert.ok(played.voices >= 1 && played.sounds >= 1, JSON.stringify(played));
  }));

// Many loud sounds at once: the page's mix brings their sum under full scale, where the same
// sounds at the same share summed without the limiter would clip.
test('the mix does not clip: a dozen of the loudest sound at once stay under full scale', () =>
  site.page({}, async ({page}) => {
    await start(page);
    const peaks = await page.evaluate(async () => {
      const {mixEnd, voiceGain} = await import(new URL('js/audio.js', location.href).href);
      const game = globalThis.bunnyworks.game, rate = 44100;
      const peak = (data) => data.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
      let loudest = null;
      for (let id = 0; id < game.m._bw_sound_count(); ++id) {
        const samples = game.soundSamples(id, rate);
        if (samples && samples.length > 0 && (!loudest || peak(samples) > loudest.peak))
          loudest = {samples: Float32Array.from(samples), peak: peak(samples)};
      }
      const render = async (limited) => {
        const context = new OfflineAudioContext(1, rate, rate);
        let into = mixEnd(context);
        if (!limited) {
          into = context.createGain();
          into.gain.value = 2;  // the same make-up, nothing after it
          into.connect(context.destination);
        }
        const buffer = context.createBuffer(1, loudest.samples.length, rate);
        buffer.copyToChannel(loudest.samples, 0);
        for (let i = 0; i < 12; ++i) {
          const node = context.createBufferSource(), gain = context.createGain();
          node.buffer = buffer;
          gain.gain.value = voiceGain(1);
          node.connect(gain).connect(into);
          node.start(i * 0.002);
        }
        return peak((await context.startRendering()).getChannelData(0));
      };
      return {limited: await render(true), plain: await render(false)};
    });
    assert.ok(peaks.plain > 1, `the test's sounds are not loud enough to clip: ${JSON.stringify(peaks)}`);
    assert.ok(peaks.limited <= 0.95, JSON.stringify(peaks));  // about -0.5 dB: not at full scale
  }));

test('in the market: a drag by the first finger while a second finger rests', () =>
  site.page({}, async ({page, lines}) => {
    const {from, to} = await marketWithCustomer(page);
    const rest = await worldToPage(page, 7, 3.5);  // the other hand, on the sky
    const cdp = await page.createCDPSession();
    const touches = (type, ...points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([p, id]) => ({x: p.x, y: p.y, id})),
    });
    await touches('touchStart', [from, 0]);
    await waitGameTime(page, 0.1);
    await touches('touchStart', [from, 0], [rest, 1]);
    for (let i = 1; i <= 12; ++i) {
      const p = {x: from.x + ((to.x - from.x) * i) / 12, y: from.y + ((to.y - from.y) * i) / 12};
      await touches('touchMove', [p, 0], [rest, 1]);
      await waitGameTime(page, 0.03);
    }
    await touches('touchEnd', [rest, 1]);  // the first finger lifts
    await waitGameTime(page, 0.1);
    await touches('touchEnd');
    await waitGameTime(page, 0.5);
    assert.ok(lines.some((l) => / info (Item is Valid|Wrong Item pick)$/.test(l)),
              `the customer took no good; log:\n${lines.join('\n')}`);
  }));
