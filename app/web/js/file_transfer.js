// Files between the page and its host, as the program's own peers exchange them: "fstart", binary chunks
// ([2][32-bit big-endian id][at most 64 KiB]) acknowledged by "fack", "fend" with the SHA-256 of the whole
// file, confirmed by "fdone" or refused by "ferr"; either side may end a file with "fcancel".
//
// FileTransfers(session, { onChange }) — session: sendJson, sendBinary, on(type, fn), onBinary(kind, fn).
// - send(files): sends File objects one after another (a failed one stops the batch, as our sender does);
//   the promise resolves with {ok, reason} of the batch.
// - Files the host sends (the answer to "fgrab") are received in memory, checked by size and digest, and
//   handed to the browser as downloads; one larger than MAX_DOWNLOAD_BYTES is refused before any byte.
// - records: every transfer with {id, name, size, bytes, direction, status, reason}; onChange after each
//   change of status (and at most every 250 ms of progress).

import { Sha256 } from './sha256.js';
import { t } from './i18n.js';

export const CHUNK_KIND = 2;
export const PIECE_BYTES = 65536;
// The sender keeps at most this much unacknowledged (plus one piece), as our sender does.
export const WINDOW_BYTES = 8 * 1024 * 1024;
// A received file lives in the page's memory until it is saved: bounded so that a host cannot fill it.
export const MAX_DOWNLOAD_BYTES = 1024 * 1024 * 1024;
// At most this many files arrive at once.
const MAX_DOWNLOADS = 8;
const ACK_LIMIT_MS = 30000;
const CONFIRM_LIMIT_MS = 60000;
// Reading the file in blocks of this many pieces keeps the number of reads small.
const READ_PIECES = 16;
// A name to save under: no folders, no control characters, never empty.
export function safeName(name) {
  const base = String(name).split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f]/g, '_').trim();
  return base && base !== '.' && base !== '..' ? base.slice(0, 200) : 'file';
}

export function chunk(id, data) {
  const out = new Uint8Array(5 + data.length);
  out[0] = CHUNK_KIND;
  new DataView(out.buffer).setUint32(1, id);
  out.set(data, 5);
  return out;
}

const wholeCount = (v) => Number.isSafeInteger(v) && v >= 0;

export class FileTransfers {
  constructor(session, { onChange = () => {}, save = saveAsDownload } = {}) {
    this.session = session;
    this.onChange = onChange;
    this.save = save;
    this.records = [];
    this.outgoing = new Map(); // id -> {record, acked, wake, answer}
    this.incoming = new Map(); // id -> {record, parts, hash}
    this.nextId = 1;
    this.lastProgress = 0;
    session.on('fack', (m) => this.onAck(m));
    session.on('fdone', (m) => this.onAnswer(m, true));
    session.on('ferr', (m) => this.onAnswer(m, false));
    session.on('fcancel', (m) => this.onCancel(m));
    session.on('fstart', (m) => this.onStart(m));
    session.on('fend', (m) => this.onEnd(m));
    session.onBinary(CHUNK_KIND, (bytes) => this.onChunk(bytes));
  }

  changed(progress = false) {
    const now = Date.now();
    if (progress && now - this.lastProgress < 250) return;
    this.lastProgress = now;
    this.onChange(this.records);
  }

  record(direction, id, name, size) {
    const r = { id, name, size, bytes: 0, direction, status: 'active', reason: '' };
    this.records.push(r);
    this.changed();
    return r;
  }

  end(r, status, reason = '') {
    r.status = status;
    r.reason = reason;
    this.changed();
  }

  // ---- sending ----

  async send(files) {
    for (const file of files) {
      const result = await this.sendOne(file);
      if (!result.ok) return result;
    }
    return { ok: true, reason: '' };
  }

  async sendOne(file) {
    const id = this.nextId++;
    const out = { acked: 0, wake: null, answer: null };
    const r = this.record('out', id, file.name, file.size);
    out.record = r;
    // A folder or an unreadable file fails here, before "fstart" costs the host anything.
    try {
      await file.slice(0, 1).arrayBuffer();
    } catch {
      this.end(r, 'failed', t('Cannot read %1', file.name));
      return { ok: false, reason: r.reason };
    }
    this.outgoing.set(id, out);
    const waitFor = (ms) => new Promise((resolve) => {
      const timer = setTimeout(() => { out.wake = null; resolve(false); }, ms);
      out.wake = () => { clearTimeout(timer); out.wake = null; resolve(true); };
    });
    const fail = (reason) => {
      this.session.sendJson({ t: 'fcancel', id });
      this.end(r, 'failed', reason);
    };
    try {
      this.session.sendJson({ t: 'fstart', id, name: file.name, size: file.size });
      const hash = new Sha256();
      let sent = 0;
      while (sent < file.size && !out.answer) {
        const block = new Uint8Array(await file.slice(sent, sent + READ_PIECES * PIECE_BYTES).arrayBuffer());
        if (!block.length) break; // the file became shorter: the host reports the size mismatch
        for (let at = 0; at < block.length && !out.answer; at += PIECE_BYTES) {
          while (sent - out.acked > WINDOW_BYTES && !out.answer) {
            if (!(await waitFor(ACK_LIMIT_MS))) {
              fail(t('Receiver did not confirm'));
              return { ok: false, reason: r.reason };
            }
          }
          if (out.answer) break;
          const piece = block.subarray(at, Math.min(at + PIECE_BYTES, block.length));
          hash.update(piece);
          this.session.sendBinary(chunk(id, piece));
          sent += piece.length;
        }
      }
      if (!out.answer) {
        this.session.sendJson({ t: 'fend', id, sha256: hash.hex() });
        const deadline = Date.now() + CONFIRM_LIMIT_MS;
        while (!out.answer) {
          const left = deadline - Date.now();
          if (left <= 0 || !(await waitFor(left))) {
            if (!out.answer) {
              fail(t('Receiver did not confirm'));
              return { ok: false, reason: r.reason };
            }
          }
        }
      }
      const { ok, reason } = out.answer;
      this.end(r, ok ? 'done' : (reason === 'Cancelled' ? 'cancelled' : 'failed'), reason);
      return { ok, reason };
    } catch (e) {
      fail(t('Cannot read %1', file.name));
      return { ok: false, reason: r.reason };
    } finally {
      this.outgoing.delete(id);
    }
  }

  onAck(m) {
    const out = this.outgoing.get(m.id);
    if (!out || !wholeCount(m.bytes)) return;
    out.acked = Math.max(out.acked, m.bytes);
    out.record.bytes = Math.min(out.acked, out.record.size);
    this.changed(true);
    if (out.wake) out.wake();
  }

  onAnswer(m, ok) {
    const out = this.outgoing.get(m.id);
    if (!out || out.answer) return;
    out.answer = { ok, reason: ok ? '' : String(m.reason ?? '').slice(0, 300) };
    if (ok) out.record.bytes = out.record.size;
    if (out.wake) out.wake();
  }

  onCancel(m) {
    const out = this.outgoing.get(m.id);
    if (out) {
      if (!out.answer) out.answer = { ok: false, reason: 'Cancelled' };
      if (out.wake) out.wake();
      return;
    }
    const inc = this.incoming.get(m.id);
    if (inc) {
      this.incoming.delete(m.id);
      this.end(inc.record, 'cancelled', 'Cancelled');
    }
  }

  // ---- receiving ----

  refuse(id, reason) {
    this.session.sendJson({ t: 'ferr', id, reason });
  }

  onStart(m) {
    if (!Number.isInteger(m.id) || m.id < 0 || m.id > 0xffffffff) return;
    if (!wholeCount(m.size) || typeof m.name !== 'string') {
      this.refuse(m.id, 'Bad state: invalid size');
      return;
    }
    if (this.incoming.has(m.id)) return;
    if (this.incoming.size >= MAX_DOWNLOADS) {
      this.refuse(m.id, 'Too many files at once');
      return;
    }
    const name = safeName(m.name);
    if (m.size > MAX_DOWNLOAD_BYTES) {
      const r = this.record('in', m.id, name, m.size);
      const reason = 'Too large to receive in a browser';
      this.end(r, 'failed', t('Too large to receive in a browser'));
      this.refuse(m.id, reason);
      return;
    }
    this.incoming.set(m.id, { record: this.record('in', m.id, name, m.size), parts: [], hash: new Sha256() });
  }

  failIncoming(id, reason) {
    const inc = this.incoming.get(id);
    this.incoming.delete(id);
    this.end(inc.record, 'failed', reason);
    this.refuse(id, reason);
  }

  onChunk(message) {
    const bytes = message instanceof Uint8Array ? message : new Uint8Array(message);
    if (bytes.length < 5) return;
    const id = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength).getUint32(1);
    const inc = this.incoming.get(id);
    if (!inc) return;
    const data = bytes.slice(5);
    const r = inc.record;
    // Checked before keeping anything, so that no byte beyond the announced size is held.
    if (data.length > r.size - r.bytes) {
      this.failIncoming(id, 'Bad state: more data than announced');
      return;
    }
    inc.parts.push(data);
    inc.hash.update(data);
    r.bytes += data.length;
    this.session.sendJson({ t: 'fack', id, bytes: r.bytes });
    this.changed(true);
  }

  onEnd(m) {
    const inc = this.incoming.get(m.id);
    if (!inc) return;
    const r = inc.record;
    if (r.bytes !== r.size) {
      this.failIncoming(m.id, `Bad state: size mismatch (${r.bytes}/${r.size})`);
      return;
    }
    if (inc.hash.hex() !== m.sha256) {
      this.failIncoming(m.id, 'Bad state: checksum mismatch');
      return;
    }
    this.incoming.delete(m.id);
    this.save(new Blob(inc.parts), r.name);
    this.session.sendJson({ t: 'fdone', id: m.id });
    this.end(r, 'done');
  }

  // The session ended: nothing under way can finish.
  closed() {
    for (const out of this.outgoing.values()) {
      if (!out.answer) out.answer = { ok: false, reason: 'Connection closed' };
      if (out.wake) out.wake();
    }
    for (const inc of this.incoming.values()) this.end(inc.record, 'failed', t('Connection closed'));
    this.incoming.clear();
  }
}

export function saveAsDownload(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.rel = 'noopener';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
