// The canvas's mouse and touch events to the game, as the desktop window's pointer bridge
// does: the left mouse button is the pointer; every finger is a touch (the game makes the first
// finger down also the pointer). Positions go in canvas pixels; the game maps them through its
// letterbox, so a touch in a bar lies outside the camera's view.

import {PointerType, kMouse} from './game.js';

export class InputBridge {
  // `onGesture(event)`: called in every event that may start sound or full screen.
  constructor(canvas, game, onGesture) {
    this.canvas = canvas;
    this.game = game;
    this.onGesture = onGesture;
    this.mouseDown = false;
    this.lastPlace = new Map();  // touch identifier -> [clientX, clientY] last sent
    this.listen();
  }

  // Client pixels to canvas pixels.
  point(clientX, clientY) {
    const r = this.canvas.getBoundingClientRect();
    const sx = r.width > 0 ? this.canvas.width / r.width : 1;
    const sy = r.height > 0 ? this.canvas.height / r.height : 1;
    return [(clientX - r.left) * sx, (clientY - r.top) * sy];
  }

  send(type, id, clientX, clientY) {
    const [x, y] = this.point(clientX, clientY);
    this.game.pointer(type, id, x, y);
  }

  listen() {
    const c = this.canvas;
    const touch = (type) => (e) => {
      // No mouse events made up from the touch, no scrolling or zoom; a touch that the browser
      // already treats as a scroll cannot be stopped (the canvas's touch-action rules that out).
      if (e.cancelable) e.preventDefault();
      for (const t of e.changedTouches) {
        const last = this.lastPlace.get(t.identifier);
        const moved = !last || last[0] !== t.clientX || last[1] !== t.clientY;
        if (type === PointerType.up || type === PointerType.cancel) {
          // A finger lifts where it is: a last move where it went since, as in the window.
          if (moved) this.send(PointerType.move, t.identifier, t.clientX, t.clientY);
          this.lastPlace.delete(t.identifier);
        } else {
          this.lastPlace.set(t.identifier, [t.clientX, t.clientY]);
        }
        this.send(type, t.identifier, t.clientX, t.clientY);
      }
      if (type === PointerType.up) this.onGesture(e);
    };
    const active = {passive: false};
    c.addEventListener('touchstart', touch(PointerType.down), active);
    c.addEventListener('touchmove', touch(PointerType.move), active);
    c.addEventListener('touchend', touch(PointerType.up), active);
    c.addEventListener('touchcancel', touch(PointerType.cancel), active);
    c.addEventListener('mousedown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      this.mouseDown = true;
      this.send(PointerType.down, kMouse, e.clientX, e.clientY);
      this.onGesture(e);
    });
    // Moves and the release are followed outside the canvas too, as a window follows a drag.
    addEventListener('mousemove', (e) => this.send(PointerType.move, kMouse, e.clientX, e.clientY));
    addEventListener('mouseup', (e) => {
      if (e.button !== 0 || !this.mouseDown) return;
      this.mouseDown = false;
      this.send(PointerType.up, kMouse, e.clientX, e.clientY);
    });
    c.addEventListener('contextmenu', (e) => e.preventDefault());
  }
}
