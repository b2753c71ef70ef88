// The wasm module's C entry points (src/web/web_entry.cpp), wrapped for the page.

export const Flag = {storeChanged: 1, scriptDone: 2, cursorVisible: 4, overlay: 8};
export const PointerType = {down: 0, move: 1, up: 2, cancel: 3};
export const kMouse = -1;

const kSoundFloats = 5;
const kReplayFloats = 4;
const kAheadFloats = 6;

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = resolve;
    s.onerror = () => reject(new Error(`cannot load ${src}`));
    document.head.append(s);
  });
}

// Game log lines in the headless runner's format ("1.234 warning text") to the console, at
// their level.
function logLine(line) {
  const level = line.split(' ', 2)[1];
  if (level === 'error') console.error(line);
  else if (level === 'warning') console.warn(line);
  else console.log(line);
}

export class Game {
  static async load() {
    await loadScript('bunnyworks.js');
    const module = await globalThis.createBunnyworks({print: logLine, printErr: console.error});
    return new Game(module);
  }

  constructor(m) {
    this.m = m;
    this.start = m.cwrap('bw_start', 'number', ['string', 'string']);
  }

  str(address) {
    return this.m.UTF8ToString(address);
  }

  // The folder of the store, filled from IndexedDB (`pull` true) or written to it.
  syncStore(pull) {
    return new Promise((resolve, reject) =>
        this.m.FS.syncfs(pull, (error) => (error ? reject(error) : resolve())));
  }

  mountStore() {
    const {FS, IDBFS} = this.m;
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
  }

  // The engine's store closes its file (folding its journal in) and opens it again, reading
  // what is in it then: around a pull of another page's file. True when it worked.
  detachStore() {
    return this.m._bw_store_detach() === 0;
  }
  attachStore() {
    return this.m._bw_store_attach() === 0;
  }

  // Lays the game out for the canvas before its first frame (the replay's first input).
  resize(width, height) {
    this.m._bw_resize(width, height);
  }

  frame(nowMs, width, height) {
    return this.m._bw_frame(nowMs, width, height);
  }

  pointer(type, id, x, y) {
    this.m._bw_pointer(type, id, x, y);
  }

  // The draw list of the latest frame: records and the bytes of its texts.
  drawList() {
    const m = this.m;
    const count = m._bw_draw_count();
    const at = m._bw_draw_records() >> 2;
    const records = m.HEAPF32.subarray(at, at + count * 20);
    const textAt = m._bw_draw_text();
    const text = m.HEAPU8.subarray(textAt, textAt + m._bw_draw_text_size());
    return {records, count, text};
  }

  sprites() {
    const files = [];
    for (let id = 0, n = this.m._bw_sprite_count(); id < n; ++id)
      files.push(this.str(this.m._bw_sprite_file(id)));
    return files;
  }

  // One step of learning the pictures of the scenes that can follow this one (with `look`
  // false only noticing a new scene, which starts the list anew), or null when it did not
  // change: `pictures`, [sprite id, width, height in canvas pixels, tint r, g, b] each, `texts`,
  // [text, em height in canvas pixels] each, and `maskLayers`, the most copies of the picture
  // one scene's masks keep.
  lookAhead(look) {
    const m = this.m;
    if (!m._bw_look_ahead(look ? 1 : 0)) return null;
    const at = m._bw_ahead_records() >> 2;
    const pictures = [];
    for (let i = 0, n = m._bw_ahead_count(); i < n; ++i)
      pictures.push(Array.from(m.HEAPF32.subarray(at + i * kAheadFloats, at + (i + 1) * kAheadFloats)));
    const texts = [];
    for (let i = 0, n = m._bw_ahead_text_count(); i < n; ++i)
      texts.push([this.str(m._bw_ahead_text(i)), m._bw_ahead_text_pixels(i)]);
    return {pictures, texts, maskLayers: m._bw_ahead_mask_layers()};
  }

  // The sound events of the latest frame: [op, source, sound, volume, loop] each.
  soundEvents() {
    const m = this.m;
    const count = m._bw_sound_event_count();
    const at = m._bw_sound_events() >> 2;
    const events = [];
    for (let i = 0; i < count; ++i)
      events.push(Array.from(m.HEAPF32.subarray(at + i * kSoundFloats, at + (i + 1) * kSoundFloats)));
    return events;
  }

  soundName(id) {
    return this.str(this.m._bw_sound_name(id));
  }

  // Sound `id` synthesised at `rate`: a copy of its samples, or null.
  soundSamples(id, rate) {
    const m = this.m;
    const at = m._bw_sound_pcm(id, rate) >> 2;
    const n = m._bw_sound_pcm_length();
    return at && n > 0 ? m.HEAPF32.slice(at, at + n) : null;
  }

  // The script input of the next frame, when the page replays it: [type, id, x, y] each.
  replayEvents() {
    const m = this.m;
    if (!m._bw_replay_count) return [];
    const count = m._bw_replay_count();
    const at = m._bw_replay_events() >> 2;
    const events = [];
    for (let i = 0; i < count; ++i)
      events.push(Array.from(m.HEAPF32.subarray(at + i * kReplayFloats, at + (i + 1) * kReplayFloats)));
    return events;
  }

  storeDump() {
    return this.str(this.m._bw_store_dump());
  }
  sceneDump() {
    return this.str(this.m._bw_scene_dump());
  }
  sceneName() {
    return this.str(this.m._bw_scene_name());
  }
  // The scene to load at the next frame; false when the game refused it (the console says why).
  requestScene(name) {
    return this.m.ccall('bw_request_scene', 'number', ['string'], [name]) === 0;
  }
  gameTime() {
    return this.m._bw_game_time();
  }
  // Stands not still while an ad holds the game: a run's length and real-time waits count it.
  platformTime() {
    return this.m._bw_platform_time();
  }
  frameNumber() {
    return this.m._bw_frame_number();
  }
}
