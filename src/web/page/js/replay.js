// Plays a script's input as the page's own events (`replay=page`): before each fixed frame the
// game hands over what the script gives that frame, in canvas pixels, and the page dispatches
// it on the canvas as touch events, so that it takes the way a child's fingers take. The
// script's pointer (press, move, release) is one more finger, as a child has no mouse.

import {PointerType, kMouse} from './game.js';

// The finger that plays the script's pointer: far from the script's own finger numbers.
const kPointerFinger = 1000;

const kTouchEvent = {
  [PointerType.down]: 'touchstart',
  [PointerType.move]: 'touchmove',
  [PointerType.up]: 'touchend',
  [PointerType.cancel]: 'touchcancel',
};

export class ScriptReplay {
  constructor(game, canvas) {
    this.game = game;
    this.canvas = canvas;
    this.down = new Map();  // identifier -> Touch, the fingers on the canvas
  }

  // Canvas pixels to client pixels.
  client(x, y) {
    const r = this.canvas.getBoundingClientRect();
    return [r.left + (x * r.width) / this.canvas.width, r.top + (y * r.height) / this.canvas.height];
  }

  sendNextFrame() {
    for (const [type, id, x, y] of this.game.replayEvents()) this.send(type, id, x, y);
  }

  send(type, id, x, y) {
    const identifier = id === kMouse ? kPointerFinger : id;
    const known = this.down.get(identifier);
    // A move or release keeps the finger's last place unless the script names one.
    const [clientX, clientY] =
        Number.isFinite(x) && Number.isFinite(y) ? this.client(x, y) : [known?.clientX ?? 0, known?.clientY ?? 0];
    if (type !== PointerType.down && !known) return;  // as the engine ignores it
    if (type === PointerType.down && known) return;
    const touch = new Touch({identifier, target: this.canvas, clientX, clientY});
    if (type === PointerType.up || type === PointerType.cancel) this.down.delete(identifier);
    else this.down.set(identifier, touch);
    const touches = [...this.down.values()];
    this.canvas.dispatchEvent(new TouchEvent(kTouchEvent[type], {
      bubbles: true,
      cancelable: true,
      touches,
      targetTouches: touches,
      changedTouches: [touch],
    }));
  }
}
