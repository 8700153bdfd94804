// Fullscreen for the page, with the Keyboard Lock API where the browser has it, so that system shortcuts
// (Alt+Tab, the Windows key, Escape) reach the host instead of this device. Without it the keys menu sends
// them. Leaving: the escape chord (Ctrl+Alt+Shift), or the browser's own way (holding Escape).

import { t } from './i18n.js';

export const ESCAPE_CHORD_TEXT = 'Ctrl+Alt+Shift';

export function isFullscreen(doc = document) {
  return !!doc.fullscreenElement;
}

export function fullscreenLabel(on) {
  return on ? t('Exit fullscreen (%1)', ESCAPE_CHORD_TEXT) : t('Fullscreen (%1 leaves it)', ESCAPE_CHORD_TEXT);
}

// Returns whether the keyboard is locked (fullscreen may still have been entered without it).
export async function enterFullscreen(element = document.documentElement) {
  if (!isFullscreen()) {
    try {
      await element.requestFullscreen({ navigationUI: 'hide' });
    } catch {
      return false;
    }
  }
  if (!navigator.keyboard?.lock) return false;
  try {
    await navigator.keyboard.lock();
    return true;
  } catch {
    return false;
  }
}

export async function leaveFullscreen() {
  navigator.keyboard?.unlock?.();
  if (isFullscreen()) {
    try {
      await document.exitFullscreen();
    } catch { /* left already */ }
  }
}
