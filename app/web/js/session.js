// The session with the host this page was served from, over WebSocket at wss://{this origin}/tavro.
//
// The contract, kept stable for every module of the page:
//   session.connect({mode})          opens a session: mode 'control' (the screen) or 'camera'. Resolves once
//                                    the socket is open; what follows is told through state changes.
//   session.disconnect()             closes it (state 'ended', no text).
//   session.sendJson(obj)            sends one JSON message; nothing when not open.
//   session.sendBinary(Uint8Array)   sends one binary message; nothing when not open.
//   session.on(type, handler)        handler(message) for every JSON message whose "t" is `type`, after the
//                                    session's own handling; returns a function that unsubscribes.
//   session.onBinary(kind, handler)  handler(Uint8Array) for every binary message whose first byte is `kind`;
//                                    returns a function that unsubscribes.
//   session.onState(handler)         handler(state) on every change of `state`; returns the unsubscriber.
//   session.addOffer(key, value)     before connect(): an extra key of "auth" (e.g. 'clipboard', true); the
//                                    host's "welcome" says what it accepted.
//   session.state                    'idle', 'connecting', 'waiting' (the host's user is asked), 'streaming'
//                                    (welcomed), 'ended'.
//   session.welcome                  the "welcome" message once streaming, else null.
//   session.codec                    'h264' when "welcome" chose it, else 'jpeg'.
//   session.host                     {id, name, os, fingerprint} of the host, from /host.json and "hello".
//   session.code                     the verification code's six digits while waiting, or ''.
//   session.endText                  why the session ended, for people ('' when this page closed it).
//   session.rttMs                    the smoothed round trip of "ping"/"pong", 0 before the first.
//
// Limits: a text message over 1 MiB is dropped unread; a binary message over 64 MiB ends the session, as the
// program's own viewer does. Everything a host sends is untrusted: texts shown are cut (texts.bounded).

import * as identity from './identity.js';
import {bounded, byeText} from './texts.js';
import {t} from './i18n.js';

const maxTextBytes = 1024 * 1024;
const maxBinaryBytes = 64 * 1024 * 1024;
const pingIntervalMs = 1000;
// The keys of "auth" in the order the program's writer puts them; extra offers take their place here.
const authOrder = ['t', 'id', 'name', 'os', 'mode', 'proof', 'codecs', 'monitors', 'clipboard', 'resume',
    'wake', 'grabReasons', 'captureErrors', 'codeCommit', 'linkWindow', 'client', 'clientKey'];
const h264Probes = ['avc1.42E01F', 'avc1.640028'];

class Session {
    constructor() {
        this.state = 'idle';
        this.welcome = null;
        this.codec = 'jpeg';
        this.host = {id: '', name: location.hostname, os: 'unknown', fingerprint: ''};
        this.code = '';
        this.endText = '';
        this.rttMs = 0;
        this._ws = null;
        this._handlers = new Map();
        this._binaryHandlers = new Map();
        this._stateHandlers = new Set();
        this._offers = new Map();
        this._mode = 'control';
        this._pingTimer = 0;
        this._exchange = null;
        this._onceKey = null;
    }

    on(type, handler) {
        return this._subscribe(this._handlers, type, handler);
    }

    onBinary(kind, handler) {
        return this._subscribe(this._binaryHandlers, kind, handler);
    }

    onState(handler) {
        this._stateHandlers.add(handler);
        return () => this._stateHandlers.delete(handler);
    }

    addOffer(key, value) {
        this._offers.set(key, value);
    }

    // What /host.json says of the host; kept in `host`.
    async loadHost() {
        try {
            const answer = await fetch('/host.json', {cache: 'no-store'});
            const facts = await answer.json();
            this.host = {
                id: bounded(facts.id, 128),
                name: bounded(facts.name, 128) || location.hostname,
                os: bounded(facts.os, 32),
                fingerprint: identity.isHex(facts.fingerprint, 64) ? facts.fingerprint.toLowerCase() : '',
            };
        } catch {
            // The page still works: the host names itself in "hello".
        }
        return this.host;
    }

    // Whether this browser decodes H.264 through WebCodecs.
    static async decodesH264() {
        if (typeof VideoDecoder === 'undefined' || !VideoDecoder.isConfigSupported) return false;
        for (const codec of h264Probes) {
            try {
                const support = await VideoDecoder.isConfigSupported({codec, optimizeForLatency: true});
                if (support.supported) return true;
            } catch {
                // Not this one.
            }
        }
        return false;
    }

    async connect({mode = 'control'} = {}) {
        if (this._ws) this.disconnect();
        this._mode = mode;
        this.welcome = null;
        this.codec = 'jpeg';
        this.code = '';
        this.endText = '';
        this.rttMs = 0;
        this._h264 = mode === 'control' && await Session.decodesH264();
        this._setState('connecting');
        const ws = new WebSocket(`wss://${location.host}/tavro`);
        ws.binaryType = 'arraybuffer';
        this._ws = ws;
        ws.onmessage = (event) => this._onMessage(ws, event.data);
        ws.onclose = () => this._onClose(ws);
        await new Promise((resolve) => {
            ws.addEventListener('open', resolve, {once: true});
            ws.addEventListener('close', resolve, {once: true});
        });
    }

    disconnect() {
        const ws = this._ws;
        if (!ws) return;
        this._ws = null;
        ws.close(1000);
        this._end('');
    }

    sendJson(obj) {
        if (this._ws && this._ws.readyState === WebSocket.OPEN) this._ws.send(JSON.stringify(obj));
    }

    sendBinary(bytes) {
        if (this._ws && this._ws.readyState === WebSocket.OPEN) this._ws.send(bytes);
    }

    _subscribe(map, key, handler) {
        if (!map.has(key)) map.set(key, new Set());
        map.get(key).add(handler);
        return () => map.get(key).delete(handler);
    }

    _setState(state) {
        if (this.state === state) return;
        this.state = state;
        for (const handler of [...this._stateHandlers]) handler(state);
    }

    _onMessage(ws, data) {
        if (ws !== this._ws) return;
        if (typeof data === 'string') {
            if (data.length > maxTextBytes) return;
            let message;
            try {
                message = JSON.parse(data);
            } catch {
                return;
            }
            if (!message || typeof message !== 'object' || typeof message.t !== 'string') return;
            this._handle(message);
            for (const handler of [...(this._handlers.get(message.t) || [])]) handler(message);
            return;
        }
        if (data.byteLength > maxBinaryBytes) {
            this._fail(t('The host sent a message larger than this page takes'));
            return;
        }
        const bytes = new Uint8Array(data);
        if (bytes.length === 0) return;
        for (const handler of [...(this._binaryHandlers.get(bytes[0]) || [])]) handler(bytes);
    }

    _handle(message) {
        switch (message.t) {
        case 'hello':
            this._onHello(message);
            break;
        case 'codenonce':
            this._onCodeNonce(message);
            break;
        case 'welcome':
            this._onWelcome(message);
            break;
        case 'denied':
            this._fail(bounded(message.reason) || t('Access denied'));
            break;
        case 'bye': {
            const text = byeText(message.reason, this.host.name);
            if (text) this._fail(text);
            break;
        }
        case 'pong':
            if (typeof message.ts === 'number') {
                const rtt = performance.now() - message.ts / 1000;
                if (rtt >= 0 && rtt < 60000) this.rttMs = this.rttMs ? 0.8 * this.rttMs + 0.2 * rtt : rtt;
            }
            break;
        default:
            break;
        }
    }

    async _onHello(hello) {
        const ws = this._ws;
        if (typeof hello.id === 'string' && hello.id.length <= 128) this.host.id = hello.id;
        if (typeof hello.name === 'string') this.host.name = bounded(hello.name, 128);
        const nonce = identity.isHex(hello.nonce) ? hello.nonce : '';
        const id = identity.deviceId();
        const key = this._onceKey || await identity.pairKey(this.host.id);
        const auth = {t: 'auth', id, name: identity.deviceName(), os: identity.osWireName(), mode: this._mode};
        if (key && nonce) auth.proof = await identity.proof(key, nonce, id, this.host.id);
        if (this._h264) auth.codecs = ['h264'];
        if (this._mode === 'control') {
            auth.captureErrors = true;
            auth.linkWindow = true;
        }
        if (this.host.fingerprint) {
            const viewerNonce = identity.randomHex(32);
            const clientKey = identity.randomHex(32);
            this._exchange = {viewerNonce, clientKey};
            auth.codeCommit = await identity.codeCommitment(viewerNonce, this.host.fingerprint, clientKey);
            auth.clientKey = clientKey;
        }
        auth.client = 'browser';
        for (const [k, v] of this._offers) auth[k] = v;
        const ordered = {};
        for (const k of authOrder) if (k in auth) ordered[k] = auth[k];
        for (const k of Object.keys(auth)) if (!(k in ordered)) ordered[k] = auth[k];
        if (ws !== this._ws) return;
        this.sendJson(ordered);
        this._setState('waiting');
    }

    async _onCodeNonce(message) {
        const exchange = this._exchange;
        if (!exchange || !identity.isHex(message.nonce, 64)) return;
        this._exchange = null;
        this.sendJson({t: 'codereveal', nonce: exchange.viewerNonce});
        this.code = await identity.verificationCode(this.host.fingerprint, exchange.clientKey,
                                                    exchange.viewerNonce, message.nonce);
        if (this.state === 'waiting') {
            // Shown while waiting: a state handler redraws.
            for (const handler of [...this._stateHandlers]) handler(this.state);
        }
    }

    async _onWelcome(welcome) {
        this.welcome = welcome;
        this.codec = this._h264 && welcome.codec === 'h264' ? 'h264' : 'jpeg';
        if (identity.isHex(welcome.pairKey)) await identity.storePairKey(this.host.id, welcome.pairKey);
        if (identity.isHex(welcome.onceKey)) this._onceKey = welcome.onceKey;
        this.code = '';
        this._setState('streaming');
        clearInterval(this._pingTimer);
        this._pingTimer = setInterval(() => this.sendJson({t: 'ping', ts: Math.round(performance.now() * 1000)}),
                                      pingIntervalMs);
    }

    _fail(text) {
        const ws = this._ws;
        this._ws = null;
        if (ws) ws.close(1000);
        this._end(text);
    }

    _onClose(ws) {
        if (ws !== this._ws) return;
        this._ws = null;
        const text = this.state === 'streaming' ? t('The connection to %1 was lost', this.host.name)
            : t('Could not connect to %1', this.host.name);
        this._end(text);
    }

    _end(text) {
        clearInterval(this._pingTimer);
        this._exchange = null;
        if (this.state === 'ended' || this.state === 'idle') {
            if (text && !this.endText) this.endText = text;
            this._setState('ended');
            return;
        }
        this.endText = text;
        this._setState('ended');
    }
}

export {Session};
export const session = new Session();
