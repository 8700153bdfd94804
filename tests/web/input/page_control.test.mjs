// The whole browser viewer end to end: the page the host's web port serves, in headless Chromium at a
// desktop's size and at a phone's (390x844, touch), views the host (the canvas shows the pictures the host
// sent) and controls it (clicks, taps and typed text reach the host's native layer at the picture's place).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launchBrowser, newPage} from '../support/browser.js';
import {WebHost} from '../support/web_host.js';
import {canvasNumber, loginAs, openViewer} from '../support/login.js';
import {touch, sleep} from './fixture_server.mjs';

let host;
let browser;
before(async () => {
  host = await WebHost.start();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await host?.stop();
});

// The host's input calls since the last look: [{method, args}] with args as written.
const seen = { count: 0 };
async function inputCalls() {
  host.send('input');
  const lines = [];
  for (;;) {
    const line = await host.nextLine((l) => l.startsWith('input '));
    if (line === 'input end') break;
    lines.push(line);
  }
  const fresh = lines.slice(seen.count);
  seen.count = lines.length;
  return fresh.map((l) => {
    const [, method, ...rest] = l.split(' ');
    if (method === 'text') return { method, args: { text: l.slice(l.indexOf('text=') + 5) } };
    return { method, args: Object.fromEntries(rest.map((kv) => kv.split('='))) };
  });
}

// Where host pixel (x, y) of the 640 x 360 picture is on the page.
async function pagePoint(page, x, y) {
  return page.evaluate((hx, hy) => {
    const c = document.getElementById('picture');
    const box = c.getBoundingClientRect();
    const scale = Math.min(box.width / c.width, box.height / c.height);
    const w = c.width * scale, h = c.height * scale;
    return { x: box.left + (box.width - w) / 2 + (hx + 0.5) / 640 * w, y: box.top + (box.height - h) / 2 + (hy + 0.5) / 360 * h };
  }, x, y);
}

async function viewing(page) {
  for (let i = 0; i < 3; ++i) {
    const { number, seq } = await canvasNumber(page);
    assert.equal(number, seq, 'the canvas shows the picture the host sent');
  }
}

// The presses and releases the host got: kind, button, and the picture pixel under them.
const presses = (calls) => calls.filter((c) => c.method === 'pointer' && c.args.kind !== 'move')
  .map((c) => [c.args.kind, Number(c.args.button), Math.floor(Number(c.args.x) * 640), Math.floor(Number(c.args.y) * 360)]);
// A finger lands on whole CSS pixels, which on a phone are wider than one host pixel: one pixel either way.
function assertNear(actual, expected, slack) {
  assert.equal(actual.length, expected.length, JSON.stringify(actual));
  actual.forEach((a, i) => {
    const e = expected[i];
    assert.deepEqual(a.slice(0, 2), e.slice(0, 2));
    assert.ok(Math.abs(a[2] - e[2]) <= slack && Math.abs(a[3] - e[3]) <= slack, `${JSON.stringify(a)} is not near ${JSON.stringify(e)}`);
  });
}

test('a desktop-sized browser views the host and controls it with mouse and keyboard', async () => {
  const page = await newPage(browser);
  await page.setViewport({ width: 1280, height: 800 });
  await openViewer(page, host);
  await loginAs(page, host, { name: 'Desk browser' });
  await viewing(page);
  await inputCalls();
  const p = await pagePoint(page, 160, 270);
  await page.mouse.click(p.x, p.y);
  await page.mouse.click(p.x, p.y, { button: 'right' });
  await page.keyboard.type('Hello');
  await page.keyboard.press('Enter');
  await sleep(300);
  const calls = await inputCalls();
  assert.deepEqual(presses(calls), [['down', 0, 160, 270], ['up', 0, 160, 270], ['down', 1, 160, 270], ['up', 1, 160, 270]], JSON.stringify(calls));
  assert.equal(calls.filter((c) => c.method === 'text').map((c) => c.args.text).join(''), 'Hello');
  assert.deepEqual(calls.filter((c) => c.method === 'key').map((c) => [c.args.key, c.args.down]), [['Enter', 'true'], ['Enter', 'false']]);
  await page.close();
});

test('a phone-sized browser views the host and controls it by touch', async () => {
  const page = await newPage(browser);
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await openViewer(page, host);
  await loginAs(page, host, { name: 'Phone browser' });
  await viewing(page);
  await inputCalls();
  const a = await pagePoint(page, 320, 90);
  await touch(page, [[[a.x, a.y]]]);
  await sleep(100);
  const b = await pagePoint(page, 480, 180);
  await touch(page, [[[b.x, b.y]]], 650);
  await sleep(300);
  const calls = await inputCalls();
  assertNear(presses(calls), [['down', 0, 320, 90], ['up', 0, 320, 90], ['down', 1, 480, 180], ['up', 1, 480, 180]], 1);
  await page.close();
});
