// Recognises taps, long presses and the scale gesture (one or more fingers moving, pinching or panning)
// from the fingers touching the screen, by the same rules as the program's own viewer.
//
// The owner calls update(points) after every touch change with every point still touching ([{id, x, y}] in
// CSS pixels; [] when the last finger lifted). A touch is a tap when one finger lifts without having moved
// more than SLOP and before LONG_PRESS_MS; a long press when one finger stays that long; otherwise, once any
// finger moves more than SLOP, a scale gesture begins with the fingers then down. A finger that joins or
// leaves continues it with the new count: that update has no focal movement and scale 1. The scale is the
// fingers' spread relative to their spread when the current set of fingers was complete.
// Handlers (all optional): tapped(p), longPressed(p), scaleStarted(focal, n),
// scaleUpdated(focal, delta, scale, n), scaleEnded(). Points are {x, y}.

export const SLOP = 18;
export const LONG_PRESS_MS = 500;

const focalOf = (pts) => {
  if (!pts.length) return { x: 0, y: 0 };
  let x = 0, y = 0;
  for (const p of pts) { x += p.x; y += p.y; }
  return { x: x / pts.length, y: y / pts.length };
};
const dist = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
const spanOf = (pts, f) => (pts.length ? pts.reduce((s, p) => s + dist(p, f), 0) / pts.length : 0);
const sameIds = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

export class TouchGestures {
  constructor(handlers = {}) {
    this.h = handlers;
    this.phase = 'idle';
    this.starts = new Map();
    this.ids = [];
    this.maxPointers = 0;
    this.last = { x: 0, y: 0 };
    this.prevFocal = { x: 0, y: 0 };
    this.baseSpan = 0;
    this.longPress = null;
  }

  emit(name, ...args) {
    if (this.h[name]) this.h[name](...args);
  }

  stopLongPress() {
    if (this.longPress !== null) clearTimeout(this.longPress);
    this.longPress = null;
  }

  update(down) {
    const ids = down.map((p) => p.id);
    if (this.phase === 'idle') {
      if (!down.length) return;
      this.phase = 'possible';
      this.starts.clear();
      this.maxPointers = 0;
      this.stopLongPress();
      this.longPress = setTimeout(() => {
        this.longPress = null;
        if (this.phase !== 'possible' || this.ids.length !== 1) return;
        this.phase = 'finished';
        this.emit('longPressed', { ...this.last });
      }, LONG_PRESS_MS);
    }
    for (const p of down) if (!this.starts.has(p.id)) this.starts.set(p.id, { x: p.x, y: p.y });
    this.maxPointers = Math.max(this.maxPointers, down.length);
    if (down.length === 1) this.last = { x: down[0].x, y: down[0].y };
    if (!sameIds(ids, this.ids) && down.length) this.baseSpan = spanOf(down, focalOf(down));

    switch (this.phase) {
      case 'possible': {
        if (!down.length) {
          this.stopLongPress();
          this.phase = 'idle';
          if (this.maxPointers === 1) this.emit('tapped', { ...this.last });
          break;
        }
        if (down.length > 1) this.stopLongPress(); // two fingers never make a long press or a tap
        const moved = down.some((p) => dist(this.starts.get(p.id), p) > SLOP);
        if (!moved) break;
        this.stopLongPress();
        this.phase = 'scaling';
        this.prevFocal = focalOf(down);
        this.emit('scaleStarted', { ...this.prevFocal }, down.length);
        // Fingers that spread or closed on their way past the slop already pinch.
        const scale = this.scaleOf(down, this.prevFocal);
        if (scale !== 1) this.emit('scaleUpdated', { ...this.prevFocal }, { x: 0, y: 0 }, scale, down.length);
        break;
      }
      case 'scaling': {
        if (!down.length) {
          this.phase = 'idle';
          this.emit('scaleEnded');
          break;
        }
        const focal = focalOf(down);
        if (!sameIds(ids, this.ids)) {
          // A finger joined or left: the centre jumps, which is no movement of the fingers.
          this.prevFocal = focal;
          this.emit('scaleUpdated', focal, { x: 0, y: 0 }, 1, down.length);
          break;
        }
        const delta = { x: focal.x - this.prevFocal.x, y: focal.y - this.prevFocal.y };
        this.prevFocal = focal;
        this.emit('scaleUpdated', focal, delta, this.scaleOf(down, focal), down.length);
        break;
      }
      case 'finished':
        if (!down.length) this.phase = 'idle';
        break;
      default:
        break;
    }
    this.ids = ids;
  }

  scaleOf(pts, focal) {
    return this.baseSpan > 0 ? spanOf(pts, focal) / this.baseSpan : 1;
  }

  // Forgets the touch under way (the browser took it back); a started scale gesture ends.
  cancel() {
    this.stopLongPress();
    const scaling = this.phase === 'scaling';
    this.phase = 'idle';
    this.ids = [];
    if (scaling) this.emit('scaleEnded');
  }
}
