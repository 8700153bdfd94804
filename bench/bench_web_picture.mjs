// The browser's half of the web picture figures of bench_e2e --web: node bench_web_picture.mjs ORIGIN SECONDS.
// Opens the host's page at ORIGIN in headless Chromium at 1920x1080 with the Fluid preset, asks for the
// screen, and once streaming reads the animation's frame counter back from the canvas after each picture is
// drawn. Prints, with times in nanoseconds of CLOCK_MONOTONIC (the clock of the animation's own stamps):
//   asked NS                          access was asked for (the host's user answers it)
//   first NS                          the first picture was drawn
//   codec NAME                        the codec the session agreed ('h264' or 'jpeg')
//   picture MARKER NS DECODE_MS       each picture drawn during SECONDS whose marker reads, after three
//                                     seconds of warming up
//   drawn N SECONDS                   all pictures drawn during those SECONDS (their measured length)
//   done
// Anything else it prints starts with "error".

import {launchBrowser, newPage} from '../tests/web/support/browser.js';
import {askForAccess, openViewer, waitForState} from '../tests/web/support/login.js';

const [origin, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText);
const now = () => process.hrtime.bigint();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's performance.now() on this process's monotonic clock: the offset (ns) measured over the
// quickest of a few round trips, taken at its middle.
async function clockOffset(page) {
    let best = null;
    for (let i = 0; i < 15; ++i) {
        const before = now();
        const pageMs = await page.evaluate(() => performance.now());
        const after = now();
        const trip = after - before;
        if (!best || trip < best.trip)
            best = {trip, offset: before + trip / 2n - BigInt(Math.round(pageMs * 1e6))};
    }
    return best.offset;
}

const browser = await launchBrowser({width: 1920, height: 1080});
try {
    const page = await newPage(browser, {
        beforeLoad: () => localStorage.setItem('tavro.quality', 'fluid'),
    });
    await openViewer(page, {origin});
    // The recorder: after each picture, the marker along the top edge (12 bits, then their complement, in
    // blocks of 48 screen pixels; see bench/repainting_window.h), the time and the decode time.
    await page.evaluate(async () => {
        const {screenView} = await import('/js/screen_view.js');
        window.benchPictures = [];
        window.benchFirst = null;
        window.benchRecording = false;
        window.benchDrawn = 0;
        screenView.onPicture((p) => {
            const now = performance.now();
            if (window.benchFirst === null) window.benchFirst = now;
            if (!window.benchRecording) return;
            ++window.benchDrawn;
            const canvas = screenView.canvas;
            const sx = canvas.width / 1920;
            const sy = canvas.height / 1080;
            const row = canvas.getContext('2d').getImageData(0, Math.floor(24 * sy), canvas.width, 1).data;
            const bit = (block) => {
                const x = Math.floor((block * 48 + 24) * sx);
                if (x >= canvas.width) return null;
                const grey = (row[4 * x] * 11 + row[4 * x + 1] * 16 + row[4 * x + 2] * 5) / 32;
                return grey < 64 ? 0 : grey > 192 ? 1 : null;
            };
            let marker = 0;
            for (let i = 0; i < 12; ++i) {
                const b = bit(i);
                const inverse = bit(12 + i);
                if (b === null || inverse === null || b === inverse) return;
                marker |= b << i;
            }
            window.benchPictures.push([marker, now, p.decodeMs]);
        });
    });
    console.log(`asked ${now()}`);
    await askForAccess(page);
    await waitForState(page, 'streaming', 30000);
    await page.waitForFunction(() => window.benchFirst !== null, {timeout: 30000});
    const offset = await clockOffset(page);
    const first = await page.evaluate(() => window.benchFirst);
    console.log(`first ${BigInt(Math.round(first * 1e6)) + offset}`);
    console.log(`codec ${await page.evaluate(async () => (await import('/js/session.js')).session.codec)}`);
    await sleep(3000);
    const started = now();
    await page.evaluate(() => { window.benchRecording = true; });
    await sleep(seconds * 1000);
    const [pictures, drawn] = await page.evaluate(() => {
        window.benchRecording = false;
        return [window.benchPictures, window.benchDrawn];
    });
    console.log(`drawn ${drawn} ${(Number(now() - started) / 1e9).toFixed(3)}`);
    const end = await clockOffset(page);
    // Half of the drift over the measurement, for every picture alike (small: both are one machine's clock).
    const middle = (offset + end) / 2n;
    for (const [marker, at, decodeMs] of pictures)
        console.log(`picture ${marker} ${BigInt(Math.round(at * 1e6)) + middle} ${decodeMs.toFixed(3)}`);
    console.log('done');
} catch (e) {
    console.log(`error ${String(e && e.message || e).split('\n')[0]}`);
    process.exitCode = 1;
} finally {
    await browser.close();
}
