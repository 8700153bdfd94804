// Key names as a "key" message carries them, from a browser's KeyboardEvent.
//
// keyName(event) gives the name of a key that travels by name: "Enter", "ArrowUp", "Shift", "F1", … from the
// fixed table (left and right modifiers give one name), otherwise, for a key that stands for one printable
// character, that character in lower case; null for every other key (dead keys, AltGraph, media keys, F13
// and beyond, and the "Unidentified"/"Process" keys of on-screen keyboards and IMEs, whose text arrives
// through the input element instead).
// travelsAsText(event): a printable character typed without Control, Meta or Alt; the page lets it reach
// the input element, so that the remote receives what this keyboard layout produced.

const NAMED = new Map([
  ['Enter', 'Enter'], ['Tab', 'Tab'], ['Backspace', 'Backspace'], ['Escape', 'Escape'],
  ['Delete', 'Delete'], [' ', 'Space'], ['Spacebar', 'Space'],
  ['ArrowUp', 'ArrowUp'], ['ArrowDown', 'ArrowDown'], ['ArrowLeft', 'ArrowLeft'], ['ArrowRight', 'ArrowRight'],
  ['Up', 'ArrowUp'], ['Down', 'ArrowDown'], ['Left', 'ArrowLeft'], ['Right', 'ArrowRight'],
  ['Home', 'Home'], ['End', 'End'], ['PageUp', 'PageUp'], ['PageDown', 'PageDown'], ['Insert', 'Insert'],
  ['CapsLock', 'CapsLock'], ['Shift', 'Shift'], ['Control', 'Control'], ['Alt', 'Alt'],
  // The Windows/Command key: "Meta" in current browsers, "OS" in older ones, "Super" on some Linux ones.
  ['Meta', 'Meta'], ['OS', 'Meta'], ['Super', 'Meta'], ['PrintScreen', 'PrintScreen'],
]);
for (let n = 1; n <= 12; ++n) NAMED.set(`F${n}`, `F${n}`);

function printableChar(key) {
  if (typeof key !== 'string') return null;
  const chars = [...key];
  if (chars.length !== 1) return null;
  const c = chars[0].codePointAt(0);
  if (c < 32 || c === 127 || (c >= 0x80 && c < 0xa0)) return null;
  return chars[0];
}

// AltGr reports Control and Alt held on some systems; what it types is text, not a shortcut.
const modified = (e) => (e.ctrlKey || e.metaKey || e.altKey) && !e.getModifierState?.('AltGraph');

export function keyName(e) {
  const named = NAMED.get(e.key);
  if (named) return named;
  const ch = printableChar(e.key);
  if (!ch) return null;
  // With a shortcut modifier on a non-Latin layout the key is the layout's letter; the host's shortcuts
  // want the letter of the key's place, as a US keyboard names it.
  if (modified(e) && ch.codePointAt(0) > 127) {
    const m = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(e.code || '');
    if (m) return (m[1] || m[2]).toLowerCase();
  }
  return ch.toLowerCase();
}

export function travelsAsText(e) {
  return !modified(e) && printableChar(e.key) !== null;
}

export function isAppleOs(os) {
  return os === 'macos' || os === 'ios';
}

// The system this page runs on, in the words of the protocol's "os".
export function localOs(nav = globalThis.navigator) {
  const p = `${nav?.userAgentData?.platform || nav?.platform || ''} ${nav?.userAgent || ''}`;
  if (/iPhone|iPad|iPod/.test(p)) return 'ios';
  if (/Mac/.test(p)) return nav?.maxTouchPoints > 1 ? 'ios' : 'macos';
  if (/Android/.test(p)) return 'android';
  if (/Win/.test(p)) return 'windows';
  if (/CrOS/.test(p)) return 'chromeos';
  return 'linux';
}

// "Meta" and "Control" trade places when exactly one of the two ends is an Apple system.
export function translateKey(name, remoteOs, ownOs) {
  if (isAppleOs(remoteOs) === isAppleOs(ownOs)) return name;
  if (name === 'Meta') return 'Control';
  if (name === 'Control') return 'Meta';
  return name;
}

// The host's key names for the shortcuts of the keys menu, in pressing order; already in the host's names.
export function shortcutKeys(which, hostOs) {
  const apple = isAppleOs(hostOs);
  switch (which) {
    case 'controlAltDelete': return ['Control', 'Alt', 'Delete'];
    case 'lockScreen': return apple ? ['Control', 'Meta', 'q'] : ['Meta', 'l'];
    case 'switchWindow': return [apple ? 'Meta' : 'Alt', 'Tab'];
    case 'super': return ['Meta'];
    default: return /^F([1-9]|1[0-2])$/.test(which) || which === 'Escape' || which === 'Tab' ? [which] : [];
  }
}
