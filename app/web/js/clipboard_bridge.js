// Clipboard text between this browser and the host, on the user's word: browsers let a page read or write
// the system clipboard only during a user gesture (and only over HTTPS).
//
// - pasteToHost(): reads this device's clipboard text and gives it to the host: as clipboard content
//   ([4][1][UTF-8], at most MAX_BYTES) when the host agreed on clipboard sharing in "welcome", otherwise
//   typed at the host's cursor as text.
// - copyFromHost(): writes the last text the host shared into this device's clipboard.
// - hasHostText(): whether the host has shared text since the session began.
// Results are {ok, reason}.

import { t } from './i18n.js';

export const CLIPBOARD_KIND = 4;
const TEXT_FORMAT = 1;
export const MAX_BYTES = 8 * 1024 * 1024;

export class ClipboardBridge {
  constructor(session, { clipboard = globalThis.navigator?.clipboard, onHostText = () => {} } = {}) {
    this.session = session;
    this.clipboard = clipboard;
    this.onHostText = onHostText;
    this.agreed = false;
    this.hostText = null;
    session.on('welcome', (m) => { this.agreed = m.clipboard === true; });
    session.onBinary(CLIPBOARD_KIND, (message) => this.received(message));
  }

  received(message) {
    const bytes = message instanceof Uint8Array ? message : new Uint8Array(message);
    if (!this.agreed || bytes.length < 2 || bytes.length > MAX_BYTES + 2 || bytes[1] !== TEXT_FORMAT) return;
    try {
      this.hostText = new TextDecoder('utf-8', { fatal: true }).decode(bytes.subarray(2));
    } catch {
      return; // not UTF-8: not text
    }
    this.onHostText(this.hostText);
  }

  hasHostText() {
    return this.hostText !== null;
  }

  async pasteToHost() {
    let text;
    try {
      text = await this.clipboard.readText();
    } catch {
      return { ok: false, reason: t('This browser did not let the page read the clipboard') };
    }
    if (!text) return { ok: false, reason: t('The clipboard holds no text') };
    const utf8 = new TextEncoder().encode(text);
    if (utf8.length > MAX_BYTES) return { ok: false, reason: t('The clipboard holds more than 8 MB: it was not shared') };
    if (this.agreed) {
      const out = new Uint8Array(utf8.length + 2);
      out[0] = CLIPBOARD_KIND;
      out[1] = TEXT_FORMAT;
      out.set(utf8, 2);
      this.session.sendBinary(out);
    } else {
      // Typed at the host's cursor: lines as text, each line break as an Enter.
      text.replaceAll('\r\n', '\n').split('\n').forEach((line, i) => {
        if (i) {
          this.session.sendJson({ t: 'key', k: 'Enter', d: true });
          this.session.sendJson({ t: 'key', k: 'Enter', d: false });
        }
        if (line) this.session.sendJson({ t: 'text', s: line });
      });
    }
    return { ok: true, reason: '' };
  }

  async copyFromHost() {
    if (this.hostText === null) return { ok: false, reason: t('The host has shared no text yet') };
    try {
      await this.clipboard.writeText(this.hostText);
    } catch {
      return { ok: false, reason: t('This browser did not let the page write the clipboard') };
    }
    return { ok: true, reason: '' };
  }
}
