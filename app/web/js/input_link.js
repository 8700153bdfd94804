// The input the page sends its host, in the order it was given, with pointer moves coalesced: a move waits
// up to one interval and only the last one of an interval goes out; any other input first sends the waiting
// move. Positions are fractions of the host's picture (0..1), as "ptr" and "scroll" carry them.
//
// `send(obj)` is the session's sendJson; input given while the session is not streaming is dropped by
// `isOpen()` returning false.

export const MOVE_INTERVAL_MS = 16;
export const BUTTON = { left: 0, right: 1, middle: 2 };

const clamp01 = (v) => Math.min(1, Math.max(0, v));

export class InputLink {
  constructor(send, isOpen = () => true, moveIntervalMs = MOVE_INTERVAL_MS) {
    this.send = send;
    this.isOpen = isOpen;
    this.interval = moveIntervalMs;
    this.pending = null;
    this.timer = null;
  }

  out(message) {
    if (this.isOpen()) this.send(message);
  }

  pointer(kind, x, y, button = BUTTON.left) {
    const message = { t: 'ptr', k: kind, b: button, x: clamp01(x), y: clamp01(y) };
    if (kind === 'move') {
      this.pending = message;
      if (this.timer === null) this.timer = setTimeout(() => this.flush(), this.interval);
      return;
    }
    this.flush();
    this.out(message);
  }

  flush() {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    const move = this.pending;
    this.pending = null;
    if (move) this.out(move);
  }

  click(x, y, button = BUTTON.left) {
    this.pointer('move', x, y, button);
    this.pointer('down', x, y, button);
    this.pointer('up', x, y, button);
  }

  scroll(x, y, dx, dy) {
    this.flush();
    this.out({ t: 'scroll', x: clamp01(x), y: clamp01(y), dx, dy });
  }

  key(name, down) {
    this.flush();
    this.out({ t: 'key', k: name, d: down });
  }

  tapKey(name) {
    this.key(name, true);
    this.key(name, false);
  }

  text(s) {
    if (!s) return;
    this.flush();
    this.out({ t: 'text', s });
  }
}
