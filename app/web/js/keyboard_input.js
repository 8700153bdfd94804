// The keyboard, hardware and on-screen, through one input element that holds the page's keyboard focus
// while the picture is controlled.
//
// - Printable characters typed without Control, Meta or Alt reach the element and travel as text, so that
//   the remote receives what this keyboard layout, an IME or an on-screen keyboard produced; composed text
//   goes when the composition ends. Other keys travel by name (key_names.js), so shortcuts work.
// - The element always holds SENTINEL (two zero-width spaces, caret after them), so that an on-screen
//   keyboard always has something to delete: a shorter value is a Backspace, a newline an Enter.
// - Every key whose down went out by name gets its up, also when the page loses focus.
// - The escape chord, Control+Alt+Shift pressed together and released with no other key, is the page's
//   own: it still reaches the remote as the modifiers it is, and onEscapeChord leaves fullscreen and
//   gives the keyboard back to this device.
//
// attachKeyboard(field, link, { hostOs, ownOs, onEscapeChord }) returns { releaseKeys, detach, pressed };
// hostOs is a function, as the host's system is known only after "hello".

import { keyName, translateKey, travelsAsText } from './key_names.js';

export const SENTINEL = '\u200b\u200b';

const CHORD_KEYS = new Set(['Control', 'Alt', 'Shift', 'Meta']);

export function attachKeyboard(field, link, { hostOs = () => 'linux', ownOs = 'linux', onEscapeChord = () => {} } = {}) {
  const pressed = new Set();
  const chordHeld = new Set();
  let chordComplete = false;
  let chordSpoiled = false;
  let composing = false;

  const send = (name, down) => link.key(translateKey(name, hostOs(), ownOs), down);
  const reset = () => {
    field.value = SENTINEL;
    field.setSelectionRange(SENTINEL.length, SENTINEL.length);
  };
  reset();

  const followChord = (e, down) => {
    if (e.repeat) return;
    const name = keyName(e);
    if (!CHORD_KEYS.has(name)) {
      if (down) chordSpoiled = true;
      return;
    }
    if (down) {
      if (!chordHeld.size) {
        chordComplete = false;
        chordSpoiled = false;
      }
      chordHeld.add(name);
      // Alt+Shift gives Meta on many X keyboard maps, so Meta stands in for Alt.
      const alt = chordHeld.has('Alt') || chordHeld.has('Meta');
      if (alt && chordHeld.has('Control') && chordHeld.has('Shift')) chordComplete = true;
      return;
    }
    if (!chordHeld.delete(name) || chordHeld.size) return;
    if (chordComplete && !chordSpoiled) onEscapeChord();
    chordComplete = false;
  };

  const keydown = (e) => {
    // An IME or an on-screen keyboard at work: its text comes through the element.
    if (e.isComposing || composing || e.keyCode === 229) return;
    followChord(e, true);
    if (travelsAsText(e)) return;
    const name = keyName(e);
    if (!name) return;
    e.preventDefault();
    if (e.repeat) {
      send(name, true);
      return;
    }
    pressed.add(name);
    send(name, true);
  };
  const keyup = (e) => {
    if (e.isComposing) return;
    followChord(e, false);
    const name = keyName(e);
    // A key-up whose down went out as text, or came before the page had focus.
    if (!name || !pressed.has(name)) return;
    e.preventDefault();
    pressed.delete(name);
    send(name, false);
  };
  const typed = (value) => {
    if (value.length < SENTINEL.length) {
      link.tapKey('Backspace'); // a backspace ate a sentinel
      return;
    }
    const lines = value.replaceAll('\u200b', '').replaceAll('\r\n', '\n').split('\n');
    lines.forEach((line, i) => {
      if (line) link.text(line);
      if (i + 1 < lines.length) link.tapKey('Enter');
    });
  };
  const input = (e) => {
    if (e.isComposing || composing) return;
    if (field.value !== SENTINEL) typed(field.value);
    reset();
  };
  const compositionstart = () => { composing = true; };
  const compositionend = () => {
    composing = false;
    if (field.value !== SENTINEL) typed(field.value);
    reset();
  };
  const releaseKeys = () => {
    chordHeld.clear();
    chordComplete = false;
    const keys = [...pressed];
    pressed.clear();
    for (const name of keys) send(name, false);
  };

  field.addEventListener('keydown', keydown);
  field.addEventListener('keyup', keyup);
  field.addEventListener('input', input);
  field.addEventListener('compositionstart', compositionstart);
  field.addEventListener('compositionend', compositionend);
  field.addEventListener('blur', releaseKeys);
  return {
    releaseKeys,
    pressed,
    detach() {
      releaseKeys();
      field.removeEventListener('keydown', keydown);
      field.removeEventListener('keyup', keyup);
      field.removeEventListener('input', input);
      field.removeEventListener('compositionstart', compositionstart);
      field.removeEventListener('compositionend', compositionend);
      field.removeEventListener('blur', releaseKeys);
    },
  };
}
