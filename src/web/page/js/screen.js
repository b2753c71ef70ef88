// The canvas at the window's size in device pixels (the game letterboxes into it at any shape,
// a tablet held upright too), and full screen on the first tap where the browser allows it.

// Resizes the canvas's pixels to its size on screen; true when they changed.
export function fitCanvas(canvas) {
  const ratio = globalThis.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width === w && canvas.height === h) return false;
  canvas.width = w;
  canvas.height = h;
  return true;
}

let asked = false;

// Full screen needs a tap's user activation; an installed app already has the whole screen,
// and a browser without it (a phone's Safari) just plays in its window.
export function enterFullScreenOnce() {
  if (asked) return;
  asked = true;
  const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  const root = document.documentElement;
  if (installed || !document.fullscreenEnabled || document.fullscreenElement) return;
  root.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
}

// The desktop's F11 is the browser's own: F toggles full screen for a keyboard.
addEventListener('keydown', (e) => {
  if (e.key !== 'f' || e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
  if (!document.fullscreenEnabled) return;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.documentElement.requestFullscreen().catch(() => {});
});
