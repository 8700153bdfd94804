// The host's camera, view only: the core draws its pictures on the same canvas as the screen's; this page
// sends no input then, and shows only what makes sense for watching (fullscreen).
//
// cameraView(root, on) marks the page as watching a camera (class "tavro-camera" on root), which the
// layouts use to hide every control that steers the host.

import { t } from './i18n.js';

export function cameraView(root, on) {
  root.classList.toggle('tavro-camera', on);
  root.setAttribute('aria-label', on ? t("Host's camera") : t('Remote screen'));
}

// Whether a session in `mode` ("control", "camera", …, as "auth" asks) may steer the host.
export function steers(mode) {
  return mode !== 'camera';
}
