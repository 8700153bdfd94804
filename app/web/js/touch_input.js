// Touch on the host's picture, by the rules of the program's own viewer in direct touch: the finger is the
// pointer. A tap clicks where it lands; a long press right-clicks there; a one-finger drag is a left-button
// drag, pressed where the finger passed the slop; two fingers pinch-zoom the picture (a change of spread by
// more than PINCH_THRESHOLD), move a magnified picture, or, at zoom 1, scroll the remote by
// TWO_FINGER_SCROLL_GAIN times their movement.
//
// attachTouch(screenView, link, zoom, { onPress, onLongPress }) listens for touches on
// screenView.canvas (which must have touch-action: none). Returns a function that detaches.

import { TouchGestures } from './touch_gestures.js';
import { BUTTON } from './input_link.js';
import { clamped } from './remote_point.js';

export const PINCH_THRESHOLD = 0.06;
export const TWO_FINGER_SCROLL_GAIN = 2;

export function attachTouch(screenView, link, zoom, { onPress = () => {}, onLongPress = () => {} } = {}) {
  const canvas = screenView.canvas;
  let dragging = false;
  let cursor = null;
  let pointers = 0;
  let startZoom = 1;

  const at = (p) => clamped(screenView, p.x, p.y);

  const gestures = new TouchGestures({
    tapped(p) {
      const q = at(p);
      if (q) link.click(q.x, q.y);
    },
    longPressed(p) {
      onLongPress(p);
      const q = at(p);
      if (q) link.click(q.x, q.y, BUTTON.right);
    },
    scaleStarted(focal, n) {
      pointers = n;
      startZoom = zoom.zoom;
      if (n !== 1) return;
      cursor = at(focal);
      if (!cursor) return;
      dragging = true;
      link.pointer('move', cursor.x, cursor.y);
      link.pointer('down', cursor.x, cursor.y);
    },
    scaleUpdated(focal, delta, scale, n) {
      if (n < 2) {
        if (dragging) {
          cursor = at(focal) || cursor;
          link.pointer('move', cursor.x, cursor.y);
        }
        return;
      }
      if (dragging) {
        link.pointer('up', cursor.x, cursor.y);
        dragging = false;
      }
      if (pointers < 2) {
        // The pinch counts from the moment the second finger landed.
        pointers = n;
        startZoom = zoom.zoom;
      }
      if (Math.abs(scale - 1) > PINCH_THRESHOLD) {
        zoom.set(startZoom * scale, focal, delta);
      } else if (zoom.zoom > 1.01) {
        zoom.set(zoom.zoom, focal, delta);
      } else if (delta.x || delta.y) {
        const q = at(focal);
        if (q) link.scroll(q.x, q.y, -TWO_FINGER_SCROLL_GAIN * delta.x, -TWO_FINGER_SCROLL_GAIN * delta.y);
      }
    },
    scaleEnded() {
      if (dragging) link.pointer('up', cursor.x, cursor.y);
      dragging = false;
      pointers = 0;
    },
  });

  // Touch events rather than touch pointers: each event holds every finger at once, so that one event is one
  // step of the gesture (pointer events would give a half-moved pair of fingers for every step).
  const ours = new Set(); // the touches that began on the picture
  const points = (e) => [...e.touches].filter((t) => ours.has(t.identifier))
    .map((t) => ({ id: t.identifier, x: t.clientX, y: t.clientY }));
  const start = (e) => {
    e.preventDefault(); // no emulated mouse events, no browser gesture
    if (!ours.size) onPress(e);
    for (const t of e.changedTouches) ours.add(t.identifier);
    gestures.update(points(e));
  };
  const move = (e) => {
    if (![...e.changedTouches].some((t) => ours.has(t.identifier))) return;
    e.preventDefault();
    gestures.update(points(e));
  };
  const end = (e) => {
    let mine = false;
    for (const t of e.changedTouches) mine = ours.delete(t.identifier) || mine;
    if (!mine) return;
    e.preventDefault();
    gestures.update(points(e));
  };
  const cancel = (e) => {
    if (![...e.changedTouches].some((t) => ours.has(t.identifier))) return;
    ours.clear();
    if (dragging) link.pointer('up', cursor.x, cursor.y);
    dragging = false;
    gestures.cancel();
  };

  const options = { passive: false };
  canvas.addEventListener('touchstart', start, options);
  canvas.addEventListener('touchmove', move, options);
  canvas.addEventListener('touchend', end, options);
  canvas.addEventListener('touchcancel', cancel, options);
  return () => {
    canvas.removeEventListener('touchstart', start, options);
    canvas.removeEventListener('touchmove', move, options);
    canvas.removeEventListener('touchend', end, options);
    canvas.removeEventListener('touchcancel', cancel, options);
  };
}
