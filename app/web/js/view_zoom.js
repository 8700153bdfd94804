// The page's own zoom of the host's picture (pinch on a touch screen): a scale and a pan applied to the
// canvas as a CSS transform, so that the picture's on-page rectangle, and with it screenView.toRemote,
// follow the zoom. Zoom 1 shows the picture as the core laid it out.

export const MAX_ZOOM = 5;

export class ViewZoom {
  constructor(canvas) {
    this.canvas = canvas;
    this.zoom = 1;
    this.pan = { x: 0, y: 0 };
  }

  // Zooms to `z` (clamped to 1..MAX_ZOOM) keeping the point under `focal` (client pixels) where it is, then
  // moves the picture by `delta`.
  set(z, focal, delta = { x: 0, y: 0 }) {
    const zoom = Math.min(MAX_ZOOM, Math.max(1, z));
    const base = this.baseRect();
    const fx = focal.x - base.left, fy = focal.y - base.top;
    const k = zoom / this.zoom;
    let px = fx - (fx - this.pan.x) * k + delta.x;
    let py = fy - (fy - this.pan.y) * k + delta.y;
    // The picture keeps covering its own place: no empty band opens at an edge.
    px = Math.min(0, Math.max(base.width * (1 - zoom), px));
    py = Math.min(0, Math.max(base.height * (1 - zoom), py));
    this.zoom = zoom;
    this.pan = zoom === 1 ? { x: 0, y: 0 } : { x: px, y: py };
    this.apply();
  }

  reset() {
    this.zoom = 1;
    this.pan = { x: 0, y: 0 };
    this.apply();
  }

  baseRect() {
    // The rectangle without our transform: undo it from the one the browser reports.
    const r = this.canvas.getBoundingClientRect();
    const width = r.width / this.zoom, height = r.height / this.zoom;
    return { left: r.left - this.pan.x, top: r.top - this.pan.y, width, height };
  }

  apply() {
    const s = this.canvas.style;
    s.transformOrigin = '0 0';
    s.transform = this.zoom === 1 ? '' : `translate(${this.pan.x}px, ${this.pan.y}px) scale(${this.zoom})`;
  }
}
