// This browser as a viewer: its device id and name, the pairing keys hosts gave it, and the cryptography of
// its proofs and of the verification code.
//
// The device id (a UUID) and the name live in localStorage; the pairing keys live in IndexedDB, one per host
// id, and never leave this origin. The name defaults to "Browser on {OS}" and is what the host's prompt
// shows. Proofs and the code's values are made with WebCrypto exactly as the program's own viewer makes them:
//   proof      = HMAC-SHA256(key, nonce ‖ viewer id ‖ host id)                       (hex in, hex out)
//   commitment = HMAC-SHA256(Nv, "tavro code commit" ‖ fpH ‖ fpV)
//   code       = six digits of SHA-256("tavro code" ‖ fpH ‖ fpV ‖ Nv ‖ Nh), first 8 bytes mod 10^6
// A page cannot read the TLS certificate it was served with, so fpH is the fingerprint the host claims in
// /host.json and fpV a key this page makes for each connection (see the host's admission of browsers).

import {t} from './i18n.js';

const idKey = 'tavro.deviceId';
const nameKey = 'tavro.deviceName';
const maxNameLength = 64;
const dbName = 'tavro';
const storeName = 'pairKeys';

export function osName() {
    const ua = navigator.userAgent;
    if (/iPhone|iPad|iPod/.test(ua)) return 'iOS';
    if (/Android/.test(ua)) return 'Android';
    if (/CrOS/.test(ua)) return 'ChromeOS';
    if (/Mac OS X|Macintosh/.test(ua)) return 'macOS';
    if (/Windows/.test(ua)) return 'Windows';
    if (/Linux/.test(ua)) return 'Linux';
    return 'this device';
}

// The system's wire name, as "auth" carries it.
export function osWireName() {
    return {iOS: 'ios', Android: 'android', macOS: 'macos', Windows: 'windows', Linux: 'linux'}[osName()] ||
        'unknown';
}

export function deviceId() {
    let id = localStorage.getItem(idKey);
    if (!id || !/^[0-9a-f-]{36}$/.test(id)) {
        id = crypto.randomUUID();
        localStorage.setItem(idKey, id);
    }
    return id;
}

export function defaultName() {
    return t('Browser on %1', osName());
}

export function deviceName() {
    const stored = (localStorage.getItem(nameKey) || '').trim();
    return stored ? stored.slice(0, maxNameLength) : defaultName();
}

export function setDeviceName(name) {
    const trimmed = String(name).trim().slice(0, maxNameLength);
    if (trimmed && trimmed !== defaultName()) localStorage.setItem(nameKey, trimmed);
    else localStorage.removeItem(nameKey);
}

function openDb() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open(dbName, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(storeName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

async function withStore(mode, work) {
    const db = await openDb();
    try {
        return await new Promise((resolve, reject) => {
            const tx = db.transaction(storeName, mode);
            const request = work(tx.objectStore(storeName));
            tx.oncomplete = () => resolve(request.result);
            tx.onerror = () => reject(tx.error);
            tx.onabort = () => reject(tx.error);
        });
    } finally {
        db.close();
    }
}

// The key this host gave with "Always allow" (hex), or null.
export async function pairKey(hostId) {
    try {
        const key = await withStore('readonly', (store) => store.get(hostId));
        return typeof key === 'string' && isHex(key) ? key : null;
    } catch {
        return null;
    }
}

export async function storePairKey(hostId, keyHex) {
    await withStore('readwrite', (store) => store.put(keyHex, hostId));
}

export async function forgetPairKey(hostId) {
    await withStore('readwrite', (store) => store.delete(hostId));
}

export function isHex(text, length) {
    return typeof text === 'string' && /^[0-9a-fA-F]*$/.test(text) && text.length % 2 === 0 &&
        text.length > 0 && (length === undefined || text.length === length);
}

export function hexToBytes(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
}

export function bytesToHex(bytes) {
    return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
}

export function randomHex(n) {
    return bytesToHex(crypto.getRandomValues(new Uint8Array(n)));
}

function concat(...parts) {
    const total = parts.reduce((sum, p) => sum + p.length, 0);
    const out = new Uint8Array(total);
    let at = 0;
    for (const p of parts) {
        out.set(p, at);
        at += p.length;
    }
    return out;
}

const utf8 = (text) => new TextEncoder().encode(text);

async function hmacHex(keyBytes, message) {
    const key = await crypto.subtle.importKey('raw', keyBytes, {name: 'HMAC', hash: 'SHA-256'}, false,
                                              ['sign']);
    return bytesToHex(await crypto.subtle.sign('HMAC', key, message));
}

export async function proof(keyHex, nonceHex, viewerId, hostId) {
    if (!isHex(keyHex) || !isHex(nonceHex)) return '';
    return hmacHex(hexToBytes(keyHex), concat(hexToBytes(nonceHex), utf8(viewerId), utf8(hostId)));
}

export async function codeCommitment(viewerNonceHex, hostFingerprint, viewerFingerprint) {
    return hmacHex(hexToBytes(viewerNonceHex),
                   concat(utf8('tavro code commit'), hexToBytes(hostFingerprint), hexToBytes(viewerFingerprint)));
}

export async function verificationCode(hostFingerprint, viewerFingerprint, viewerNonceHex, hostNonceHex) {
    const digest = new Uint8Array(await crypto.subtle.digest(
        'SHA-256', concat(utf8('tavro code'), hexToBytes(hostFingerprint), hexToBytes(viewerFingerprint),
                          hexToBytes(viewerNonceHex), hexToBytes(hostNonceHex))));
    let n = 0n;
    for (let i = 0; i < 8; ++i) n = (n << 8n) | BigInt(digest[i]);
    return (n % 1000000n).toString().padStart(6, '0');
}
