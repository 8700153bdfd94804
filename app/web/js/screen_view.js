// The host's pictures on the page's canvas.
//
// The contract, kept stable for every module of the page:
//   screenView.canvas                 the <canvas> the pictures are drawn on (host pixels; CSS scales it to
//                                     fit the stage, keeping its aspect).
//   screenView.toRemote(clientX, clientY)
//                                     the host pixel {x, y} under a point of the page (client coordinates,
//                                     as pointer events give them), or null outside the picture.
//   screenView.hostSize               {width, height} of the host's screen in host pixels ({0, 0} before the
//                                     first picture); coordinates of toRemote are within it.
//   screenView.onPicture(handler)     handler({seq, width, height}) after each picture was drawn; returns
//                                     the unsubscriber.
//   screenView.fps, .decodeMs         pictures drawn in the last second; mean decode time of the last ones.
//
// Pictures are binary messages of kind 1 (JPEG) or 3 (an H.264 access unit, Annex B): kind, flags, seq (u32),
// width and height (u16), big-endian, then the bytes. H.264 is decoded with WebCodecs' VideoDecoder, JPEG
// with createImageBitmap. Each picture is acknowledged ("ack" with its seq) once it was drawn, or once its
// decoding failed, as the program's own viewer does; a failed or skipped H.264 picture asks for a keyframe
// at most every 250 ms, and the last good picture stays until the keyframe arrives.

import {session} from './session.js';

const headerSize = 10;
const jpegKind = 1;
const h264Kind = 3;
const keyframeFlag = 1;
const keyframeRequestGapMs = 250;

function readHeader(bytes) {
    if (bytes.length <= headerSize) return null;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    return {
        kind: bytes[0],
        flags: bytes[1],
        seq: view.getUint32(2),
        width: view.getUint16(6),
        height: view.getUint16(8),
        data: bytes.subarray(headerSize),
    };
}

// The codec string of the stream from its sequence parameter set (profile, constraints, level), or null.
export function avcCodecOf(annexB) {
    for (let i = 0; i + 4 < annexB.length; ++i) {
        if (annexB[i] === 0 && annexB[i + 1] === 0 && annexB[i + 2] === 1 && (annexB[i + 3] & 0x1f) === 7 &&
            i + 6 < annexB.length) {
            const hex = (b) => b.toString(16).padStart(2, '0').toUpperCase();
            return `avc1.${hex(annexB[i + 4])}${hex(annexB[i + 5])}${hex(annexB[i + 6])}`;
        }
    }
    return null;
}

class ScreenView {
    constructor() {
        this.canvas = null;
        this.hostSize = {width: 0, height: 0};
        this.fps = 0;
        this.decodeMs = 0;
        this._context = null;
        this._handlers = new Set();
        this._drawnTimes = [];
        this._decodeTimes = [];
        this._jpegChain = Promise.resolve();
        this._decoder = null;
        this._decoderCodec = null;
        this._pending = [];
        this._needKeyframe = true;
        this._lastKeyframeRequest = -Infinity;
        this._generation = 0;
    }

    // Binds to `canvas` and to the session's pictures; once.
    attach(canvas) {
        this.canvas = canvas;
        this._context = canvas.getContext('2d', {alpha: false, desynchronized: true});
        session.onBinary(jpegKind, (bytes) => this._onJpeg(bytes));
        session.onBinary(h264Kind, (bytes) => this._onH264(bytes));
        session.onState((state) => {
            if (state !== 'streaming') this.reset();
            else if (session.welcome) this._setHostSize(session.welcome.screenW, session.welcome.screenH);
        });
    }

    onPicture(handler) {
        this._handlers.add(handler);
        return () => this._handlers.delete(handler);
    }

    // Forgets the stream (a new session starts with a keyframe).
    reset() {
        ++this._generation;
        if (this._decoder && this._decoder.state !== 'closed') this._decoder.close();
        this._decoder = null;
        this._decoderCodec = null;
        this._pending = [];
        this._needKeyframe = true;
        this._jpegChain = Promise.resolve();
        this.fps = 0;
        this._drawnTimes = [];
    }

    toRemote(clientX, clientY) {
        if (!this.canvas || !this.canvas.width || !this.hostSize.width) return null;
        const box = this.canvas.getBoundingClientRect();
        const scale = Math.min(box.width / this.canvas.width, box.height / this.canvas.height);
        const shownW = this.canvas.width * scale;
        const shownH = this.canvas.height * scale;
        const left = box.left + (box.width - shownW) / 2;
        const top = box.top + (box.height - shownH) / 2;
        const u = (clientX - left) / shownW;
        const v = (clientY - top) / shownH;
        if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return null;
        return {
            x: Math.min(this.hostSize.width - 1, Math.floor(u * this.hostSize.width)),
            y: Math.min(this.hostSize.height - 1, Math.floor(v * this.hostSize.height)),
        };
    }

    _setHostSize(width, height) {
        if (Number.isInteger(width) && Number.isInteger(height) && width > 0 && height > 0 && width < 65536 &&
            height < 65536)
            this.hostSize = {width, height};
    }

    _onJpeg(bytes) {
        const frame = readHeader(bytes);
        if (!frame) return;
        const generation = this._generation;
        const started = performance.now();
        const blob = new Blob([frame.data], {type: 'image/jpeg'});
        const decoding = createImageBitmap(blob);
        this._jpegChain = this._jpegChain.then(async () => {
            let bitmap = null;
            try {
                bitmap = await decoding;
            } catch {
                // A picture that does not decode is still acknowledged; the next one replaces it.
            }
            if (generation !== this._generation) {
                if (bitmap) bitmap.close();
                return;
            }
            if (bitmap) {
                this._draw(bitmap, bitmap.width, bitmap.height);
                bitmap.close();
                this._drawn(frame, performance.now() - started);
            }
            session.sendJson({t: 'ack', seq: frame.seq});
        });
    }

    _onH264(bytes) {
        const frame = readHeader(bytes);
        if (!frame) return;
        const key = (frame.flags & keyframeFlag) !== 0;
        if (key) {
            const codec = avcCodecOf(frame.data);
            if (codec && (codec !== this._decoderCodec || !this._decoder || this._decoder.state === 'closed'))
                this._configure(codec);
            this._needKeyframe = false;
        }
        if (this._needKeyframe || !this._decoder || this._decoder.state !== 'configured') {
            // Nothing to decode it against.
            this._requestKeyframe();
            session.sendJson({t: 'ack', seq: frame.seq});
            return;
        }
        this._pending.push({seq: frame.seq, started: performance.now(), width: frame.width, height: frame.height});
        try {
            this._decoder.decode(new EncodedVideoChunk({
                type: key ? 'key' : 'delta',
                timestamp: frame.seq,
                data: frame.data,
            }));
        } catch {
            this._decodeFailed();
        }
    }

    _configure(codec) {
        if (this._decoder && this._decoder.state !== 'closed') this._decoder.close();
        const generation = this._generation;
        this._pending = [];
        this._decoder = new VideoDecoder({
            output: (videoFrame) => {
                if (generation !== this._generation) {
                    videoFrame.close();
                    return;
                }
                const index = this._pending.findIndex((p) => p.seq === videoFrame.timestamp);
                const done = index >= 0 ? this._pending.splice(0, index + 1) : [];
                this._draw(videoFrame, videoFrame.displayWidth, videoFrame.displayHeight);
                videoFrame.close();
                for (const p of done) {
                    if (p.seq === videoFrame.timestamp)
                        this._drawn(p, performance.now() - p.started);
                    session.sendJson({t: 'ack', seq: p.seq});
                }
            },
            error: () => {
                if (generation === this._generation) this._decodeFailed();
            },
        });
        this._decoder.configure({codec, optimizeForLatency: true, hardwareAcceleration: 'no-preference'});
        this._decoderCodec = codec;
    }

    _decodeFailed() {
        for (const p of this._pending) session.sendJson({t: 'ack', seq: p.seq});
        this._pending = [];
        if (this._decoder && this._decoder.state !== 'closed') this._decoder.close();
        this._decoder = null;
        this._needKeyframe = true;
        this._requestKeyframe();
    }

    _requestKeyframe() {
        const now = performance.now();
        if (now - this._lastKeyframeRequest < keyframeRequestGapMs) return;
        this._lastKeyframeRequest = now;
        session.sendJson({t: 'keyframe'});
    }

    _draw(image, width, height) {
        if (this.canvas.width !== width || this.canvas.height !== height) {
            this.canvas.width = width;
            this.canvas.height = height;
        }
        if (!this.hostSize.width) this._setHostSize(width, height);
        this._context.drawImage(image, 0, 0);
    }

    _drawn(frame, decodeMs) {
        const now = performance.now();
        this._drawnTimes.push(now);
        while (this._drawnTimes.length && now - this._drawnTimes[0] > 1000) this._drawnTimes.shift();
        this.fps = this._drawnTimes.length;
        this._decodeTimes.push(decodeMs);
        if (this._decodeTimes.length > 60) this._decodeTimes.shift();
        this.decodeMs = this._decodeTimes.reduce((a, b) => a + b, 0) / this._decodeTimes.length;
        for (const handler of [...this._handlers]) handler({seq: frame.seq, width: frame.width, height: frame.height});
    }
}

export {ScreenView};
export const screenView = new ScreenView();
