// Where a point of the page falls on the host's picture, as fractions (0..1) of the picture.
//
// norm(screenView, clientX, clientY) gives {x, y} or null when the point is outside the picture or no
// picture has arrived; clamped(...) gives the nearest point of the picture instead of null (a drag that
// leaves the picture keeps going along its edge), or null before the first picture.

export function norm(screenView, clientX, clientY) {
  const size = screenView.hostSize;
  if (!size || !(size.width > 0) || !(size.height > 0)) return null;
  const p = screenView.toRemote(clientX, clientY);
  if (!p) return null;
  return { x: p.x / size.width, y: p.y / size.height };
}

export function clamped(screenView, clientX, clientY) {
  const inside = norm(screenView, clientX, clientY);
  if (inside) return inside;
  const size = screenView.hostSize;
  if (!size || !(size.width > 0) || !(size.height > 0)) return null;
  const r = screenView.canvas.getBoundingClientRect();
  if (!(r.width > 0) || !(r.height > 0)) return null;
  // The picture fills the canvas' box at its aspect ratio, centred (as object-fit: contain lays it out).
  const scale = Math.min(r.width / size.width, r.height / size.height);
  const w = size.width * scale, h = size.height * scale;
  const left = r.left + (r.width - w) / 2, top = r.top + (r.height - h) / 2;
  const c = (v) => Math.min(1, Math.max(0, v));
  return { x: c((clientX - left) / w), y: c((clientY - top) / h) };
}
