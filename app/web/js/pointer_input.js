// Mouse, pen and wheel on the host's picture. Both act directly: the remote pointer at the same place of
// the picture. A press's button (right before middle before left when several are held) is also the button
// of its release. A pen is a pointer: its tip presses the left button, its barrel button the right one.
// Touch is not handled here (touch_input.js).
//
// attachPointer(screenView, link, { onPress }) listens on screenView.canvas; onPress runs on every press
// (the page gives the keyboard to the picture then). Returns a function that detaches.

import { BUTTON } from './input_link.js';
import { clamped, norm } from './remote_point.js';

// One wheel notch scrolls this many CSS pixels, as in the program's own viewer.
export const PIXELS_PER_NOTCH = 50;
const LINES_PER_NOTCH = 3;

// The DOM's buttons bit mask to the wire's button: right before middle before left.
export function buttonOf(buttons) {
  if (buttons & 2) return BUTTON.right;
  if (buttons & 4) return BUTTON.middle;
  return BUTTON.left;
}

// A wheel event's distance towards the end of the content, in CSS pixels.
export function wheelDelta(e, pageHeight) {
  if (e.deltaMode === 1) {
    const k = PIXELS_PER_NOTCH / LINES_PER_NOTCH;
    return { dx: e.deltaX * k, dy: e.deltaY * k };
  }
  if (e.deltaMode === 2) return { dx: e.deltaX * pageHeight, dy: e.deltaY * pageHeight };
  return { dx: e.deltaX, dy: e.deltaY };
}

export function attachPointer(screenView, link, { onPress = () => {} } = {}) {
  const canvas = screenView.canvas;
  let pressButton = null;
  let pointerId = null;

  const direct = (e) => e.pointerType === 'mouse' || e.pointerType === 'pen';

  const down = (e) => {
    if (!direct(e)) return;
    onPress(e);
    const q = norm(screenView, e.clientX, e.clientY);
    if (!q || pressButton !== null) return;
    e.preventDefault();
    // A pen's tip may report no buttons held; its button then says which one pressed.
    pressButton = buttonOf(e.buttons || ({ 0: 1, 1: 4, 2: 2 })[e.button] || 1);
    pointerId = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch { /* the pointer went away already */ }
    link.pointer('move', q.x, q.y);
    link.pointer('down', q.x, q.y, pressButton);
  };
  const move = (e) => {
    if (!direct(e)) return;
    const q = pressButton !== null ? clamped(screenView, e.clientX, e.clientY)
                                   : norm(screenView, e.clientX, e.clientY);
    if (q) link.pointer('move', q.x, q.y);
  };
  const up = (e) => {
    if (!direct(e) || pressButton === null || e.pointerId !== pointerId) return;
    // A release ends the press it belongs to, wherever it happens.
    const q = clamped(screenView, e.clientX, e.clientY) || { x: 0, y: 0 };
    link.pointer('up', q.x, q.y, pressButton);
    pressButton = null;
    pointerId = null;
  };
  const wheel = (e) => {
    const q = norm(screenView, e.clientX, e.clientY);
    if (!q) return;
    e.preventDefault();
    const { dx, dy } = wheelDelta(e, window.innerHeight);
    if (dx || dy) link.scroll(q.x, q.y, dx, dy);
  };
  const menu = (e) => e.preventDefault();

  canvas.addEventListener('pointerdown', down);
  canvas.addEventListener('pointermove', move);
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  canvas.addEventListener('wheel', wheel, { passive: false });
  canvas.addEventListener('contextmenu', menu);
  return () => {
    canvas.removeEventListener('pointerdown', down);
    canvas.removeEventListener('pointermove', move);
    canvas.removeEventListener('pointerup', up);
    canvas.removeEventListener('pointercancel', up);
    canvas.removeEventListener('wheel', wheel);
    canvas.removeEventListener('contextmenu', menu);
  };
}
